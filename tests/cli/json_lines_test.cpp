// The JSON helpers every velmora-cli command writes and reads its lines with, on their own: the string escaping
// that decides every text's bytes, and the reading of a request's members in one pass.
#include "cli/json_lines.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>

namespace {

struct Escaping {
    const char* what;
    QString text;
    std::string bytes;
};

TEST(JsonString, EscapesOnlyWhatJsonMustAndWritesTheRestAsUtf8) {
    const Escaping cases[] = {
        {"plain", QStringLiteral("Text23"), "\"Text23\""},
        {"empty", QString(), "\"\""},
        {"quote and backslash", QStringLiteral("a\"b\\c"), "\"a\\\"b\\\\c\""},
        {"control characters", QStringLiteral("a\tb\nc") + QChar(0x01) + QChar(0x1f),
         "\"a\\u0009b\\u000ac\\u0001\\u001f\""},
        {"delete is no control character to JSON", QString(QChar(0x7f)), "\"\x7f\""},
        {"beyond ASCII", QStringLiteral("74\u00b0 caf\u00e9 \u2212"), "\"74\xc2\xb0 caf\xc3\xa9 \xe2\x88\x92\""},
        {"beyond ASCII after a long plain run", QString(200, u'a') + QChar(0xe9),
         "\"" + std::string(200, 'a') + "\xc3\xa9\""},
        {"a long plain run", QString(300, u'b'), "\"" + std::string(300, 'b') + "\""},
    };
    for (const Escaping& c : cases) {
        std::string out = "{";  // appended after what stands there already
        AppendString(out, c.text);
        EXPECT_EQ(out, "{" + c.bytes) << c.what;
        // and read back as the same text
        const QByteArray object = QByteArray::fromStdString("{\"t\":" + c.bytes + "}");
        EXPECT_EQ(QJsonDocument::fromJson(object).object().value(QLatin1String("t")).toString(), c.text) << c.what;
    }
}

TEST(JsonString, NumberTextIsTheGeneralNumberQuoted) {
    const std::pair<double, const char*> cases[] = {{1.5, "\"1.5\""},
                                                    {-862.7, "\"-862.7\""},
                                                    {1e-7, "\"1E-07\""},
                                                    {0.1 + 0.2, "\"0.3\""},
                                                    {std::numeric_limits<double>::quiet_NaN(), "\"NaN\""}};
    for (const auto& [value, bytes] : cases) {
        std::string out;
        AppendNumberText(out, value);
        EXPECT_EQ(out, bytes) << value;
    }
}

TEST(JsonMembers, AreReadByNameInAnyOrderAndAnAbsentOneIsUndefined) {
    const QJsonObject object =
        QJsonDocument::fromJson(R"({"b": 1, "a": "x", "c": {"a": 5}, "z": [2], "CrotchHt": 850})").object();
    const std::array<QLatin1StringView, 5> names{QLatin1StringView("z"), QLatin1StringView("a"),
                                                 QLatin1StringView("missing"), QLatin1StringView("b"),
                                                 QLatin1StringView("CrotchHt")};
    std::array<QJsonValue, 5> values;
    values[2] = QJsonValue(7);  // left from before: must not stay
    ReadJsonMembers(object, names, values);
    EXPECT_TRUE(values[0].isArray());
    EXPECT_EQ(values[1].toString(), QStringLiteral("x"));
    EXPECT_TRUE(values[2].isUndefined());
    EXPECT_EQ(values[3].toDouble(), 1);
    EXPECT_EQ(values[4].toDouble(), 850);

    // A key that only starts like a name, or differs in case, is not that name.
    const QJsonObject near = QJsonDocument::fromJson(R"({"CrotchHtX": 1, "crotchht": 2, "Crotch": 3})").object();
    ReadJsonMembers(near, names, values);
    for (const QJsonValue& value : values) {
        EXPECT_TRUE(value.isUndefined());
    }
}

}  // namespace
