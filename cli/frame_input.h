// The frame design velmora-cli frame and velmora-cli draw read: the six entries as typed, the unit, slope and
// handling positions, and the hardware by name.
#pragma once

#include "cli/json_lines.h"
#include "designer/frame_geometry.h"
#include "session/session.h"

#include <QJsonObject>

#include <optional>
#include <variant>
#include <vector>

struct FrameRequest {
    Session session;  // the hardware, the handling chosen in the lists, the design unit and slope positions
    DesignEntries entries;
};

// The design, or the failure (status 2) naming the field that is missing or out of range.
std::variant<FrameRequest, LineFailure> ReadFrame(const QJsonObject& request);

// The failure (status 3) naming every frame dimension that cannot be computed and why; nothing when all can.
std::optional<LineFailure> UndefinedFrame(const FrameRequest& frame);
// The same from the frame's FrameValues, computed beforehand.
std::optional<LineFailure> UndefinedFrame(const FrameRequest& frame, const std::vector<FrameValue>& values);
