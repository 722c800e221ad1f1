// The five methods' conversions and display formulas on the worked examples, both ways, in English and German
// number text; the method-code table; the check order and messages.
#include "measurement/calculation.h"
#include "measurement/display.h"
#include "measurement/method_codes.h"
#include "measurement/readings.h"
#include "session/entry_checks.h"
#include "session/numbers.h"
#include "session/units.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <ostream>

#include <map>
#include <string>
#include <tuple>

namespace {

// A worked example: readings in, the nine stored texts and the session crotch height out, and the readings the
// display step shows for the stored record. Texts are written with a decimal point; the German run swaps it.
struct ConversionCase {
    // Becomes the first part of the generated test name, so it must be unique in the table and
    // hold only letters, digits and underscores.
    const char* name;
    MeasuringMethod method;
    // Index of the entry unit: 0 millimetres, 1 centimetres, 2 inches. The caliper and Lumbrod
    // rows carry -1 because their codes, "1" and "2", have no digit for a unit.
    int unitPosition;
    std::int16_t caliperMode;
    std::map<char, const char*> readings;  // 'S' is the Orvex measuring seat height
    // The Orvex rows add VMHT, the seat height as typed in the entry's unit, which only the
    // display direction reads. The conversion is checked against the nine names that each row has.
    std::map<std::string, const char*> stored;
    const char* dataSource;
    // Kept apart from the stored CrotchHt because Orvex stores the seated height under that name.
    // In the manual centimetre row CrotchHt is 1350 while the session gets 1750 - (1350 - 450) =
    // 850.
    const char* sessionCrotchHt;
    // The letters must match what the display returns one for one, so the Orvex rows leave out
    // 'S', which is an input but is not among the readings shown.
    std::map<char, const char*> shown;
};

// Named in a failure by what the case shows.
void PrintTo(const ConversionCase& c, std::ostream* out) {
    *out << c.name;
}

const ConversionCase kCases[] = {
    {"CaliperMillimetres",
     MeasuringMethod::Caliper,
     -1,
     0,
     {{'H', "1750"}, {'C', "850"}, {'N', "1430"}, {'P', "750"}, {'E', "1100"}, {'K', "540"}, {'F', "270"}},
     {{"CrotchHt", "862.7"},
      {"KneeHt", "479.843"},
      {"HipHt", "957.597"},
      {"Thigh", "477.754"},
      {"Trunk", "472.403"},
      {"Arm", "680"},
      {"ForeArm", "330"},
      {"Height", "1750"},
      {"FootLength", "270"}},
     "1",
     "862.7",
     {{'H', "1750"}, {'C', "850"}, {'N', "1430"}, {'P', "750"}, {'E', "1100"}, {'K', "540"}, {'F', "270"}}},
    {"LumbrodCentimetres",
     MeasuringMethod::Lumbrod,
     -1,
     0,
     {{'H', "175"}, {'C', "85"}, {'T', "52"}, {'A', "68"}, {'R', "33"}, {'K', "54"}, {'F', "27"}},
     {{"CrotchHt", "850"},
      {"HipHt", "943.5"},
      {"Trunk", "365.5"},
      {"KneeHt", "468.286"},
      {"Thigh", "475.214"},
      {"Arm", "680"},
      {"ForeArm", "340.7"},
      {"Height", "1750"},
      {"FootLength", "265"}},
     "2",
     "850",
     // The knee comes back as 53.99994 before its rounding to two decimals.
     {{'H', "175"}, {'C', "85"}, {'T', "52"}, {'A', "68"}, {'R', "33"}, {'K', "54"}, {'F', "27"}}},
    {"OrvexManualCentimetres",
     MeasuringMethod::Orvex,
     1,
     0,
     {{'H', "175"},
      {'N', "143"},
      {'A', "60"},
      {'R', "30"},
      {'Q', "135"},
      {'T', "62"},
      {'K', "50"},
      {'F', "27"},
      {'S', "45"}},
     {{"Height", "1750"},
      {"CrotchHt", "1350"},  // the seated height
      {"HipHt", "935"},
      {"KneeHt", "500"},
      {"Thigh", "435"},
      {"Trunk", "495"},
      {"Arm", "612.7"},
      {"ForeArm", "312.7"},
      {"FootLength", "270"},
      {"VMHT", "45"}},
     "310",
     "850",
     {{'H', "175.00"},
      {'N', "143.00"},
      {'A', "60.00"},
      {'R', "30.00"},
      {'Q', "135.00"},
      {'T', "62.00"},
      {'K', "50.00"},
      {'F', "27.00"}}},
    {"OrvexCaliperMillimetres",
     MeasuringMethod::Orvex,
     0,
     1,
     {{'H', "1750"},
      {'N', "1430"},
      {'P', "750"},
      {'E', "1100"},
      {'Q', "1350"},
      {'T', "620"},
      {'K', "500"},
      {'F', "270"},
      {'S', "450"}},
     {{"Height", "1750"},
      {"CrotchHt", "1337.3"},  // the seated height less the bar's half inch
      {"HipHt", "941.35"},
      {"KneeHt", "500"},
      {"Thigh", "441.35"},
      {"Trunk", "488.65"},
      {"Arm", "680"},
      {"ForeArm", "330"},
      {"FootLength", "270"},
      {"VMHT", "450"}},
     "301",
     "862.7",
     {{'H', "1750.0"},
      {'N', "1430.0"},
      {'P', "750.0"},
      {'E', "1100.0"},
      {'Q', "1350.0"},
      {'T', "620.0"},
      {'K', "500.0"},
      {'F', "270.0"}}},
    {"TapeAndDowelInches",
     MeasuringMethod::TapeDowel,
     2,
     0,
     {{'H', "70"}, {'C', "33"}, {'N', "57"}, {'A', "27"}, {'R', "13"}, {'K', "21"}, {'F', "10.5"}},
     {{"CrotchHt", "838.2"},
      {"HipHt", "930.402"},
      {"KneeHt", "485.394"},
      {"Thigh", "445.008"},
      {"Trunk", "517.398"},
      {"Arm", "685.8"},
      {"ForeArm", "330.2"},
      {"Height", "1778"},
      {"FootLength", "266.7"}},
     "42",
     "838.2",
     {{'H', "70.000"},
      {'C', "33.000"},
      {'N', "57.000"},
      {'A', "27.000"},
      {'R', "13.000"},
      {'K', "21.000"},
      {'F', "10.500"}}},
    // Caliper mode after the height entry switched the hidden unit list to centimetres: stored as 311. The seat
    // reading comes back less the bar's half inch, which the conversion takes off in the entry's unit.
    {"OrvexCaliperModeCentimetres",
     MeasuringMethod::Orvex,
     1,
     1,
     {{'H', "175"},
      {'N', "143"},
      {'P', "75"},
      {'E', "110"},
      {'Q', "135"},
      {'T', "62"},
      {'K', "50"},
      {'F', "27"},
      {'S', "45"}},
     {{"Height", "1750"},
      {"CrotchHt", "1223"},
      {"HipHt", "1055.65"},
      {"KneeHt", "500"},
      {"Thigh", "555.65"},
      {"Trunk", "374.35"},
      {"Arm", "680"},
      {"ForeArm", "330"},
      {"FootLength", "270"},
      {"VMHT", "45"}},
     "311",
     "977",
     {{'H', "175.00"},
      {'N', "143.00"},
      {'P', "75.00"},
      {'E', "110.00"},
      {'Q', "123.57"},
      {'T', "62.00"},
      {'K', "50.00"},
      {'F', "27.00"}}},
    {"TapeAndDowelMillimetres",
     MeasuringMethod::TapeDowel,
     0,
     0,
     {{'H', "1750"}, {'C', "850"}, {'N', "1430"}, {'A', "600"}, {'R', "300"}, {'K', "540"}, {'F', "270"}},
     {{"CrotchHt", "850"},
      {"HipHt", "943.5"},
      {"KneeHt", "491.4"},
      {"Thigh", "452.1"},
      {"Trunk", "486.5"},
      {"Arm", "600"},
      {"ForeArm", "300"},
      {"Height", "1750"},
      {"FootLength", "270"}},
     "40",
     "850",
     {{'H', "1750.0"},
      {'C', "850.0"},
      {'N', "1430.0"},
      {'A', "600.0"},
      {'R', "300.0"},
      {'K', "540.0"},
      {'F', "270.0"}}},
    {"ManualMethodCentimetres",
     MeasuringMethod::Manual,
     1,
     0,
     {{'H', "175"}, {'C', "85"}, {'N', "143"}, {'A', "60"}, {'R', "30"}, {'K', "54"}, {'F', "27"}},
     {{"CrotchHt", "850"},
      {"HipHt", "943.5"},
      {"KneeHt", "491.4"},
      {"Thigh", "452.1"},
      {"Trunk", "486.5"},
      {"Arm", "612.7"},      // the dowel's half inch added
      {"ForeArm", "287.3"},  // and taken off
      {"Height", "1750"},
      {"FootLength", "270"}},
     "51",
     "850",
     {{'H', "175.00"},
      {'C', "85.00"},
      {'N', "143.00"},
      {'A', "60.00"},
      {'R', "30.00"},
      {'K', "54.00"},
      {'F', "27.00"}}},
};

// The number text of the locale: the examples are written with a decimal point.
QString Localised(const char* text) {
    // Uses the default locale at the moment of the call, so it has to run while the fixture's
    // locale is in force. Under de_DE "862.7" becomes "862,7"; texts without a point, such as
    // "1750", stay as they are, and no thousands separator is ever put in.
    QString result = QString::fromLatin1(text);
    result.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return result;
}

// Each test gets one worked example paired with one locale name. Eight examples and two locales
// give sixteen runs of each test below, so a new row is tried in both directions and both
// languages without further code.
class Conversion : public ::testing::TestWithParam<std::tuple<ConversionCase, const char*>> {
protected:
    const ConversionCase& example() const { return std::get<0>(GetParam()); }
    // Built with the fixture, before the test body runs, so the readings, the conversion and the
    // expected texts all see the same decimal separator.
    ScopedLocale m_locale{QLocale(QString::fromLatin1(std::get<1>(GetParam())))};
};

// The Orvex hip follows a different path from the 1.11 factor of the other methods: it is the
// crotch height plus half the distance from the seat to the top of the thigh. For the manual
// centimetre row that is 850 + (620 - 450) / 2 = 935, and the thigh is then 935 - 500 = 435.
TEST_P(Conversion, ReadingsGiveTheStoredTexts) {
    const ConversionCase& c = example();
    // The conversion pulls each reading by its letter through this callback. A letter the row does
    // not list comes back as an empty text, so a method that asks for a reading missing from its
    // row fails its check instead of ending in an exception here.
    const ReadingsInput input{c.method, c.unitPosition, c.caliperMode, [&](char letter) {
                                  const auto it = c.readings.find(letter);
                                  return it == c.readings.end() ? QString() : Localised(it->second);
                              }};
    const ConversionOutcome outcome = ConvertReadings(input);
    ASSERT_TRUE(outcome.calculation.has_value()) << outcome.failed->checkKey.toStdString();
    const Calculation& calculation = *outcome.calculation;
    // The count guards against extra fields, which the loop below would not notice because it
    // walks the list of expected names.
    ASSERT_EQ(calculation.fields.size(), 9u);
    for (const QString& field : StoredMeasurementFields()) {
        // The lookup throws for a name the row lacks, so a field added to the stored list needs a
        // text in every row.
        EXPECT_EQ(calculation.text(field), Localised(c.stored.at(field.toStdString()))) << field.toStdString();
    }
    EXPECT_EQ(calculation.DataSource, QString::fromLatin1(c.dataSource));
    // The session value is held as a number and not as text, so it is formatted in the current
    // locale before it is compared.
    EXPECT_EQ(GeneralNumber(calculation.SessionCrotchHt), Localised(c.sessionCrotchHt));
}

// The way back starts from the expected texts of the row and not from a fresh conversion, so an
// error in one direction cannot cancel out the same error in the other.
TEST_P(Conversion, StoredRecordShowsTheReadingsAgain) {
    const ConversionCase& c = example();
    // Fields absent from a row read as empty, as VMHT does for the methods that have no measuring
    // seat.
    const StoredMeasurements stored = ReadStoredMeasurements([&](const QString& field) {
        const auto it = c.stored.find(field.toStdString());
        return it == c.stored.end() ? QString() : Localised(it->second);
    });
    const std::optional<MethodDisplay> display = DisplayForCode(QString::fromLatin1(c.dataSource), stored);
    ASSERT_TRUE(display.has_value());
    EXPECT_EQ(display->code.method, c.method);
    // Equal sizes together with the lookup below catch both a missing and an unexpected letter.
    ASSERT_EQ(display->readings.size(), c.shown.size());
    for (const ReadingText& reading : display->readings) {
        // Has to come before the comparison, because the lookup of an unknown letter would throw
        // and hide which letter it was.
        ASSERT_TRUE(c.shown.count(reading.letter)) << reading.letter;
        // Compares the exact text, decimals included: 1750 mm is shown as "1750" for the caliper,
        // but as "175.00" for Orvex in centimetres and "1750.0" in millimetres.
        EXPECT_EQ(reading.text, Localised(c.shown.at(reading.letter))) << reading.letter;
    }
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, Conversion,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Values("en_US", "de_DE")),
                         [](const auto& info) {
                             std::string locale = std::get<1>(info.param);
                             // Drops the underscore from the locale, so the only one left
                             // separates the two parts, as in CaliperMillimetres_enUS. A locale
                             // name without an underscore would make erase throw.
                             locale.erase(locale.find('_'), 1);
                             return std::string(std::get<0>(info.param).name) + "_" + locale;
                         });

// The order matters only when the unit factor is not 1. With 10 the seat loses 127 mm instead of
// 12.7, and the 114.3 mm difference reaches the session crotch height: 977 in the centimetre
// example against 862.7 in the millimetre one.
TEST(OrvexCaliperMode, TakesTheBarOffsetOffBeforeTheUnitForTheSeatAndAfterItForTheThigh) {
    OrvexInputs in{{}, 1, 1, 450};
    in.readings.H = 1750;
    in.readings.Q = 1350;
    in.readings.T = 620;
    // With a factor of 1 both orders give the same result, 1350 - 12.7 = 1337.3, so these two
    // lines alone could not tell them apart; the centimetre values below do.
    EXPECT_EQ(GeneralNumber(OrvexSeatedHeight(in)), QStringLiteral("1337.3"));
    EXPECT_EQ(GeneralNumber(OrvexTopOfThigh(in)), QStringLiteral("607.3"));
    in.OrvexInputUnits = 10;  // the height entry switched the hidden list to centimetres
    in.readings.Q = 135;
    in.readings.T = 62;
    EXPECT_EQ(GeneralNumber(OrvexSeatedHeight(in)), QStringLiteral("1223"));  // 10 x (135 - 12.7)
    EXPECT_EQ(GeneralNumber(OrvexTopOfThigh(in)), QStringLiteral("607.3"));   // 62 x 10 - 12.7
}

// The format is chosen from the factor and not from the list position: one decimal for
// millimetres, two for centimetres, three for inches. Each of the three functions is tried with a
// different unit.
TEST(OutputFormat, FollowsTheUnitFactorExactly) {
    EXPECT_EQ(DaTOutputFormat(UnitFactorAt(0)), QStringLiteral("0.0"));
    EXPECT_EQ(MBMOutputFormat(UnitFactorAt(1)), QStringLiteral("0.00"));
    EXPECT_EQ(OrvexOutputFormat(UnitFactorAt(2)), QStringLiteral("0.000"));
    // The inch factor is compared as a product because 0.1 has no exact binary form;
    // EXPECT_DOUBLE_EQ accepts a difference of up to four units in the last place.
    EXPECT_DOUBLE_EQ(UnitFactorAt(2), 254 * 0.1);
}

// One row of the code table. When the expected code is 0 the last three columns are fillers and
// are not compared.
struct CodeCase {
    const char* text;
    int code;  // 0: not recognised
    MeasuringMethod method;
    int unitPosition;
    int caliperMode;
};

// Named in a failure by what the case shows.
void PrintTo(const CodeCase& c, std::ostream* out) {
    *out << c.text;
}

class MethodCodeDecoding : public ::testing::TestWithParam<CodeCase> {};

TEST_P(MethodCodeDecoding, ComparesTheTextAsANumber) {
    const CodeCase& c = GetParam();
    const std::optional<MethodCode> code = DecodeMethodCode(QString::fromLatin1(c.text));
    // Leaves before the fields are read, since an unrecognised text gives an empty optional.
    if (c.code == 0) {
        EXPECT_FALSE(code.has_value()) << c.text;
        return;
    }
    ASSERT_TRUE(code.has_value()) << c.text;
    EXPECT_EQ(code->code, c.code);
    EXPECT_EQ(code->method, c.method);
    EXPECT_EQ(code->unitPosition, c.unitPosition);
    EXPECT_EQ(code->caliperMode, c.caliperMode);
}

// In the three-digit codes the second digit is the unit position and the third the caliper mode,
// so "310" is Orvex in centimetres with caliper mode off. In the two-digit codes 4 or 5 is the
// method and the second digit the unit, which is why "43" is refused: there is no unit position 3.
// "3" alone is no code either, although "1" and "2" are.
INSTANTIATE_TEST_SUITE_P(
    Codes, MethodCodeDecoding,
    ::testing::Values(
        CodeCase{"1", 1, MeasuringMethod::Caliper, -1, 0}, CodeCase{"2", 2, MeasuringMethod::Lumbrod, -1, 0},
        CodeCase{"301", 301, MeasuringMethod::Orvex, 0, 1}, CodeCase{"300", 300, MeasuringMethod::Orvex, 0, 0},
        CodeCase{"310", 310, MeasuringMethod::Orvex, 1, 0}, CodeCase{"320", 320, MeasuringMethod::Orvex, 2, 0},
        CodeCase{"40", 40, MeasuringMethod::TapeDowel, 0, 0}, CodeCase{"41", 41, MeasuringMethod::TapeDowel, 1, 0},
        CodeCase{"42", 42, MeasuringMethod::TapeDowel, 2, 0}, CodeCase{"50", 50, MeasuringMethod::Manual, 0, 0},
        CodeCase{"51", 51, MeasuringMethod::Manual, 1, 0}, CodeCase{"52", 52, MeasuringMethod::Manual, 2, 0},
        // Compared as numbers, not as texts.
        CodeCase{"050", 50, MeasuringMethod::Manual, 0, 0}, CodeCase{" 41 ", 41, MeasuringMethod::TapeDowel, 1, 0},
        CodeCase{"2.0", 2, MeasuringMethod::Lumbrod, -1, 0},
        // Caliper mode after the unit was switched, and what is no code at all.
        CodeCase{"311", 311, MeasuringMethod::Orvex, 1, 1}, CodeCase{"321", 321, MeasuringMethod::Orvex, 2, 1},
        CodeCase{"3", 0, {}, 0, 0}, CodeCase{"", 0, {}, 0, 0}, CodeCase{"abc", 0, {}, 0, 0},
        CodeCase{"43", 0, {}, 0, 0}),
    [](const auto& info) { return "Text" + CaseName(info.param.text, true); });

// The opposite direction of the decoding above. The codes "1" and "2" are asked for with unit
// position -1, while Orvex needs both the unit and the mode: position 1 with mode 1 gives "311".
TEST(MethodCodeText, IsWhatEachButtonWrites) {
    EXPECT_EQ(MethodCodeText(MeasuringMethod::Caliper, -1, 0), QStringLiteral("1"));
    EXPECT_EQ(MethodCodeText(MeasuringMethod::Lumbrod, -1, 0), QStringLiteral("2"));
    EXPECT_EQ(MethodCodeText(MeasuringMethod::Orvex, 1, 1), QStringLiteral("311"));
    EXPECT_EQ(MethodCodeText(MeasuringMethod::Orvex, 2, 0), QStringLiteral("320"));
    EXPECT_EQ(MethodCodeText(MeasuringMethod::TapeDowel, 2, 0), QStringLiteral("42"));
    EXPECT_EQ(MethodCodeText(MeasuringMethod::Manual, 0, 0), QStringLiteral("50"));
}

TEST(Display, AnEmptyOrNonNumericStoredFieldLeavesOnlyTheReadingsThatNeedItEmpty) {
    // Only the height is usable here: the knee holds letters and everything else is empty, so both
    // kinds of bad field go through the same display formulas.
    StoredMeasurements stored = ReadStoredMeasurements([](const QString& field) {
        if (field == QLatin1String("KneeHt")) {
            return QStringLiteral("abc");
        }
        return field == QLatin1String("Height") ? QStringLiteral("1750") : QString();
    });
    // The codes reach all five methods, and Orvex in both caliper modes.
    for (const char* code : {"1", "2", "301", "300", "42", "50"}) {
        const auto display = DisplayForCode(QString::fromLatin1(code), stored);
        ASSERT_TRUE(display.has_value()) << code;
        for (const ReadingText& reading : display->readings) {
            // A value that could not be read must end as an empty text. Carried through the
            // arithmetic as not-a-number and then formatted, it would show up as "nan".
            EXPECT_FALSE(reading.text.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << code;
            if (reading.letter != 'H') {
                EXPECT_TRUE(reading.text.isEmpty()) << code << " " << reading.letter;
            }
        }
        // Relies on the height being the first reading of every method tried here.
        EXPECT_FALSE(display->readings.front().text.isEmpty()) << code;  // the height is there
    }
    // A record with a height but no measuring seat height: the top of thigh cannot be shown, the rest can.
    stored = ReadStoredMeasurements(
        [](const QString& field) { return field == QLatin1String("VMHT") ? QString() : QStringLiteral("100"); });
    // The top of the thigh is worked back from the seat height plus twice the distance between
    // crotch and hip, so it cannot be had without VMHT.
    const auto orvex = DisplayForCode(QStringLiteral("310"), stored);
    for (const ReadingText& reading : orvex->readings) {
        // Compares two truth values, so it fails both when 'T' is filled and when another reading
        // is empty.
        EXPECT_EQ(reading.text.isEmpty(), reading.letter == 'T') << reading.letter;
    }
}

TEST(Display, UnrecognisedCodesShowNothing) {
    // Every field holds a usable number, so an empty result can come only from the code. "312" has
    // a valid method and unit but a caliper mode other than 0 or 1.
    const StoredMeasurements stored = ReadStoredMeasurements([](const QString&) { return QStringLiteral("100"); });
    for (const char* code : {"", "3", "312", "7", "x"}) {
        EXPECT_FALSE(DisplayForCode(QString::fromLatin1(code), stored).has_value()) << code;
    }
}

// The order decides which message the user gets when several readings are wrong, because the
// calculation stops at the first one that fails.
TEST(Checks, RunInTheButtonsOrderWithTheirMessages) {
    // Joins the checks into one text of field and key pairs, so a single comparison covers the
    // order, the field names and the message keys.
    const auto keys = [](MeasuringMethod method, std::int16_t mode) {
        QStringList result;
        for (const ReadingDef& check : ReadingChecks(method, mode)) {
            result << check.field + QLatin1Char(':') + check.checkKey;
        }
        return result.join(QLatin1Char(' '));
    };
    EXPECT_EQ(keys(MeasuringMethod::Caliper, 0),
              QStringLiteral("Text1:Rider Height Text2:Crotch Height Text3:Sternal Notch Height Text4:Hand Height "
                             "Text5:Elbow Height Text6:Top Knee Height Text7:Foot Length"));
    EXPECT_EQ(keys(MeasuringMethod::Lumbrod, 0),
              QStringLiteral("Text8:Rider Height Text9:Crotch Height Text10:Torso Length Text11:Arm Length "
                             "Text12:Forearm Length Text13:Top Knee Height Text14:Foot Length"));
    // Caliper mode asks for hand and elbow heights in Text53 and Text54, where manual mode asks
    // for arm and forearm lengths in Text55 and Text64. Text67 is checked last in both modes, but
    // under a different key.
    EXPECT_EQ(keys(MeasuringMethod::Orvex, 1),
              QStringLiteral("Text51:Rider Height Text52:Sternal Notch Height Text53:Hand Height "
                             "Text54:Elbow Height Text56:Seated Height Text57:Thigh Height Text58:Knee Height "
                             "Text59:Foot Length Text67:Seat Height"));
    EXPECT_EQ(keys(MeasuringMethod::Orvex, 0),
              QStringLiteral("Text51:Rider Height Text52:Sternal Notch Height Text55:Arm Length "
                             "Text64:Forearm Length Text56:Seated Height Text57:Thigh Height Text58:Knee Height "
                             "Text59:Foot Length Text67:Measuring Seat Height"));
    EXPECT_EQ(keys(MeasuringMethod::TapeDowel, 0),
              QStringLiteral("Text22:Rider Height Text23:Crotch Height Text24:Sternal Notch Height "
                             "Text40:Arm Length Text41:Forearm Length Text42:Top Knee Height Text43:Foot Length"));
    EXPECT_EQ(keys(MeasuringMethod::Manual, 0),
              QStringLiteral("Text15:Rider Height Text16:Crotch Height Text17:Sternal Notch Height "
                             "Text18:Arm Length Text19:Forearm Length Text20:Top Knee Height Text21:Foot Length"));

    const CheckMessage seat = CheckMessageFor(QStringLiteral("Seat Height"));
    EXPECT_EQ(seat.text, QStringLiteral("Please Provide Measuring Seat Height."));
    EXPECT_EQ(seat.title, QStringLiteral("Seat Height"));
    // The two keys used for Text67 lead to the same wording. Only the title of the shorter key is
    // fixed here, as "Seat Height".
    EXPECT_EQ(CheckMessageFor(QStringLiteral("Measuring Seat Height")).text, seat.text);
    const CheckMessage thigh = CheckMessageFor(QStringLiteral("Thigh Height"));
    EXPECT_EQ(thigh.text, QStringLiteral("Please Provide Thigh Height."));
    EXPECT_EQ(thigh.title, QStringLiteral("Thigh Height"));
    EXPECT_EQ(CheckMessageFor(QStringLiteral("Last Name")).text, QStringLiteral("Please Provide Last Name."));
}

// A reading typed with a point on a German desktop is named as such; an empty or negative one is asked for.
TEST(Checks, AReadingThatIsNoNumberOnThisDesktopNamesItsDecimalSeparator) {
    const ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    const QString key = QStringLiteral("Crotch Height");
    EXPECT_EQ(CheckMessageFor(key, QStringLiteral("85.5")).text, NumberExpectedMessage(key));
    EXPECT_EQ(CheckMessageFor(key, QStringLiteral("85.5")).title, key);
    // "-85,5" is a proper German number, so the separator is not the trouble and the ordinary
    // request is given.
    EXPECT_EQ(CheckMessageFor(key, QStringLiteral("-85,5")).text, QStringLiteral("Please Provide Crotch Height."));
    // With a typed text the message uses the key as it stands, "Seat Height", while without one
    // the same key is worded as the measuring seat height.
    EXPECT_EQ(CheckMessageFor(QStringLiteral("Seat Height"), QStringLiteral("x")).text,
              NumberExpectedMessage(QStringLiteral("Seat Height")));
}

TEST(Checks, TheFirstReadingThatIsNotANumberOfZeroOrMoreStopsTheCalculation) {
    // The crotch height fails, whether it holds a letter or lies below zero; zero itself is a reading.
    for (const QString& crotch : {QStringLiteral("85O"), QStringLiteral("-850"), QStringLiteral("-0.5")}) {
        // The height of "0" has to pass for the check to reach the crotch at all. The sternal
        // notch is empty and would fail too, but it comes later, so the crotch must be the one
        // reported.
        const std::map<char, QString> texts{{'H', QStringLiteral("0")}, {'C', crotch}, {'N', QString()}};
        const ConversionOutcome outcome = ConvertReadings({MeasuringMethod::Caliper, 0, 0, [&](char letter) {
                                                               const auto it = texts.find(letter);
                                                               return it == texts.end() ? QString() : it->second;
                                                           }});
        EXPECT_FALSE(outcome.calculation.has_value()) << crotch.toStdString();
        ASSERT_TRUE(outcome.failed.has_value()) << crotch.toStdString();
        // "-0.5" belongs in the list because it would pass as zero if the value were cut to a
        // whole number before the comparison.
        EXPECT_EQ(outcome.failed->checkKey, QStringLiteral("Crotch Height")) << crotch.toStdString();
    }
}

// Readings that are numbers but give no lengths a rider can have are refused, naming the readings: a huge reading
// that sends a length below zero, or a hand height above the sternal notch (a negative arm).
TEST(Checks, ReadingsThatGiveNoRiderAreRefusedNamingThem) {
    // Both values pass the check of single readings, being numbers of zero or more, and go wrong
    // only in the results. With a crotch of 1e308 the trunk, 1430 less the hip, falls far below
    // zero; with a hand height of 1500 the arm is 1430 - 1500 = -70.
    for (const auto& [letter, reading] : {std::pair{'C', "1e308"}, std::pair{'P', "1500"}}) {
        std::map<char, QString> texts{{'H', QStringLiteral("1750")}, {'C', QStringLiteral("850")},
                                      {'N', QStringLiteral("1430")}, {'P', QStringLiteral("750")},
                                      {'E', QStringLiteral("1100")}, {'K', QStringLiteral("540")},
                                      {'F', QStringLiteral("270")}};
        texts[letter] = QString::fromLatin1(reading);
        const ConversionOutcome outcome =
            ConvertReadings({MeasuringMethod::Caliper, 0, 0, [&](char l) { return texts.at(l); }});
        EXPECT_FALSE(outcome.calculation.has_value()) << reading;
        // A refusal is a third outcome beside a calculation and a failed check: no single reading
        // is to blame, so the message is carried in refused instead.
        EXPECT_FALSE(outcome.failed.has_value());
        // The message must quote the reading as it was typed, "1e308" and not a reformatted
        // number.
        EXPECT_TRUE(outcome.refused.contains(QStringLiteral("\"%1\"").arg(QLatin1String(reading))))
            << outcome.refused.toStdString();
    }
}

TEST(Checks, AGermanDecimalPointIsNotANumberButACommaIs) {
    ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    const auto convert = [](const QString& foot) {
        // The sample rider's caliper readings (mm), the foot as given.
        const std::map<char, QString> texts{{'H', QStringLiteral("1750")}, {'C', QStringLiteral("850")},
                                            {'N', QStringLiteral("1430")}, {'P', QStringLiteral("750")},
                                            {'E', QStringLiteral("1100")}, {'K', QStringLiteral("540")}};
        // 'F' is answered before the map is consulted, because the map has no entry for it and the
        // lookup would throw.
        return ConvertReadings(
            {MeasuringMethod::Caliper, 0, 0, [&](char letter) { return letter == 'F' ? foot : texts.at(letter); }});
    };
    const ConversionOutcome comma = convert(QStringLiteral("270,5"));
    ASSERT_TRUE(comma.calculation.has_value());
    EXPECT_EQ(comma.calculation->text(QStringLiteral("FootLength")), QStringLiteral("270,5"));
    // In German the point only groups thousands, so "270.5" is no number and the check stops at it.
    const ConversionOutcome point = convert(QStringLiteral("270.5"));
    EXPECT_FALSE(point.calculation.has_value());
    ASSERT_TRUE(point.failed.has_value());
    // The foot is the last of the caliper checks, so the failure also shows that the whole numbers
    // before it are read in German as they are in English.
    EXPECT_EQ(point.failed->checkKey, QStringLiteral("Foot Length"));
}

}  // namespace
