// Reading a preference list's item data at a stored position.
#include "fit/preference_lists.h"

#include <cmath>

bool IsListPosition(const PreferenceList& list, double position) {
    return std::isfinite(position) && position == std::floor(position) && position >= 0 &&
           position < static_cast<double>(list.items.size());
}

std::optional<int> ItemDataAt(const PreferenceList& list, double position) {
    if (!IsListPosition(list, position)) {
        return std::nullopt;
    }
    return list.items[static_cast<std::size_t>(position)].itemData;
}
