// Table layouts and seed rows. Field names are stored data (method codes, the Orvex seated-height convention,
// the CustomeID spelling), so they stay exactly as the files have always had them.
#include "storage/schema.h"

#include "session/current_date.h"
#include "session/measurement_fields.h"

#include <array>

namespace {

ColumnDef Real(const char* name) {
    return {QString::fromLatin1(name), QStringLiteral("REAL")};
}
ColumnDef Text(const char* name) {
    return {QString::fromLatin1(name), QStringLiteral("TEXT")};
}
ColumnDef Integer(const char* name) {
    return {QString::fromLatin1(name), QStringLiteral("INTEGER")};
}
ColumnDef RealOr(const char* name, const char* defaultValue) {
    return {QString::fromLatin1(name), QStringLiteral("REAL"), QString::fromLatin1(defaultValue)};
}

TableDef RiderMeasurements() {
    std::vector<ColumnDef> columns{Integer("ID"),         Text("FirstName"),     Text("LastName"),
                                   Integer("CustomerID"), Text("DateofFitting"), Text("DataSource")};
    for (const char* measurement : kMeasurementFieldNames) {
        columns.push_back(Real(measurement));
    }
    columns.push_back(Real("VMHT"));
    TableDef t{QStringLiteral("anatomicaldata"), std::move(columns), QStringLiteral("ID"), {}};
    // The demo rider, measured with the caliper: height 1750, crotch 850, sternal notch 1430, hand 750,
    // elbow 1100, top of knee 540, foot 270 (mm). Record 1 is shown locked on the Orvex tab.
    t.seedRows.push_back({QStringLiteral("Sample"), QStringLiteral("Rider"), 1, CurrentDate(), QStringLiteral("1"),
                          1750.0, 862.7, 472.403, 680.0, 330.0, 477.754, 479.843, 957.597, 270.0, QVariant()});
    // "Find Rider" lists riders by name a page at a time: these let it read the first page without sorting them all.
    t.indexes = {
        {QStringLiteral("anatomicaldata_last_names"), {QStringLiteral("LastName"), QStringLiteral("FirstName")}, true},
        {QStringLiteral("anatomicaldata_first_names"), {QStringLiteral("FirstName"), QStringLiteral("LastName")}, true},
        // A word typed is looked for anywhere in the names: these find it without reading every name.
        {QStringLiteral("anatomicaldata_name_search"),
         {QStringLiteral("FirstName"), QStringLiteral("LastName")},
         true,
         true},
        // A person's records share a CustomerID: "Find Rider" lists each person by the latest of them.
        {QStringLiteral("anatomicaldata_contacts"), {QStringLiteral("CustomerID"), QStringLiteral("ID")}, false}};
    return t;
}

TableDef RiderContacts() {
    TableDef t{QStringLiteral("Customers"),
               {Integer("CustomeID"), Text("DateAdded"), Text("Prefix"), Text("FirstName"), Text("LastName"),
                Text("Address1"), Text("Address2"), Text("City"), Text("State"), Text("Zipcode"), Text("AreaCode"),
                Text("PhoneNumber"), Text("FaxNumber"), Text("Gender"), Text("DOB"), Text("EmailAddress")},
               QStringLiteral("CustomeID"),
               {}};
    t.seedRows.push_back({CurrentDate(), QString(), QStringLiteral("Sample"), QStringLiteral("Rider"), QString(),
                          QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                          QString(), QString()});
    return t;
}

TableDef FrameDesigns() {
    return {QStringLiteral("FrameData"),
            {Integer("ID"), Text("DesignDate"), Integer("CustomerID"), Real("TopTubeHeight"),
             Real("BottomBracketHeight"), Real("SeatTubeAngle"), Real("TopTubeLength"), Real("RearWheelClearance"),
             Real("CrankLength"), Real("HeadTubeAngle"), Real("ForkRake"), Text("DesignUnitsIndex"),
             // Whole degrees, the front higher when positive; files written before it existed gain it on open.
             Integer("TopTubeSlope")},
            QStringLiteral("ID"),
            {}};
}

// Catalogue tables carry a hidden key of their own so that rows with equal text can be told apart.
TableDef Catalogue(const char* name, std::vector<ColumnDef> columns, std::vector<std::vector<QVariant>> rows) {
    return {QString::fromLatin1(name), std::move(columns), QString(), std::move(rows)};
}

// Frames sold in sizes, to find the ones a fit's handlebar and saddle can be set up on: stack and reach of the head
// tube top from the bottom bracket centre (mm), the two tube angles (degrees), the headset's height above the head
// tube and the spacers the steerer takes (mm). A row added without the last two has a flat headset top and 40 mm.
TableDef ProductionFrames() {
    const auto s = [](const char* text) { return QVariant(QString::fromLatin1(text)); };
    TableDef t{kProductionFramesTable,
               {Text("Brand"), Text("Model"), Text("Size"), Real("Stack"), Real("Reach"), Real("HeadTubeAngle"),
                Real("SeatTubeAngle"), RealOr("HeadsetUpperStack", "0"), RealOr("MaxSpacers", "40"), Text("Notes")},
               QString(),
               {}};
    // Three invented sample models: an endurance road, a race road and a gravel frame, each in its sizes.
    const struct {
        const char* brand;
        const char* model;
        const char* notes;
        std::vector<std::array<double, 4>> sizes;  // stack, reach, head tube angle, seat tube angle
        std::vector<const char*> names;            // the sizes' names, in the same order
        double upperStack;                         // mm
        double maxSpacers;                         // mm
    } models[] = {
        {"Halvard Cycles",
         "Longwater Endurance",
         "Endurance road",
         {{532, 369, 71.0, 74.5},
          {548, 374, 71.5, 74.0},
          {566, 380, 72.0, 73.5},
          {585, 386, 72.5, 73.5},
          {604, 392, 73.0, 73.0},
          {624, 398, 73.0, 72.5}},
         {"XS", "S", "M", "ML", "L", "XL"},
         10,
         40},
        {"Corvane",
         "Strale RS",
         "Race road",
         {{498, 375, 70.5, 75.0},
          {512, 381, 71.5, 74.5},
          {527, 387, 72.5, 74.0},
          {543, 394, 73.0, 73.5},
          {560, 400, 73.3, 73.5},
          {577, 405, 73.5, 73.0},
          {595, 410, 73.5, 72.5}},
         {"47", "50", "52", "54", "56", "58", "61"},
         5,
         30},
        {"Fernrock Bikes",
         "Gritline GX",
         "Gravel",
         {{545, 372, 70.0, 74.5},
          {562, 380, 70.5, 74.0},
          {580, 388, 71.0, 73.5},
          {599, 396, 71.5, 73.5},
          {618, 404, 71.5, 73.0}},
         {"XS", "S", "M", "L", "XL"},
         12,
         40},
    };
    for (const auto& model : models) {
        for (std::size_t i = 0; i < model.sizes.size(); ++i) {
            const auto& g = model.sizes[i];
            t.seedRows.push_back({s(model.brand), s(model.model), s(model.names[i]), g[0], g[1], g[2], g[3],
                                  model.upperStack, model.maxSpacers, s(model.notes)});
        }
    }
    return t;
}

std::vector<TableDef> HardwareTables() {
    const auto s = [](const char* text) { return QVariant(QString::fromLatin1(text)); };
    return {
        Catalogue("Head Lugs", {Text("Brand"), Text("Model"), Real("Top Head Lug"), Real("Bottom Head Lug")},
                  {{s("Acme Lugs"), s("Classic 1 in"), 29.0, 24.0},
                   {s("Acme Lugs"), s("Oversize 1-1/8 in"), 32.0, 27.0},
                   {s("Northfield"), s("Long Point"), 35.0, 28.0}}),
        Catalogue("Fork Crown", {Text("Brand"), Text("Model"), Real("Crown Height")},
                  {{s("Acme Lugs"), s("Semi-Sloping"), 28.0},
                   {s("Northfield"), s("Flat Top"), 30.0},
                   {s("Generic"), s("Unicrown"), 25.0}}),
        Catalogue("Head Set",
                  {Text("Brand"), Text("Model"), Real("Lower Stack Height"), Real("Upper Stack Height"),
                   Real("Total Stack Height")},
                  {{s("Generic"), s("Threaded 1 in"), 12.5, 25.0, 37.5},
                   {s("Ridgeway"), s("Threadless 1-1/8 in"), 11.0, 15.0, 26.0},
                   {s("Ridgeway"), s("Semi-Integrated"), 1.5, 8.0, 9.5}}),
        Catalogue(
            "Brakes",
            {Text("Brand"), Text("Model"), Text("Type"), Real("Average Reach"), Real("Reach Max"), Real("Reach Min")},
            {{s("Generic"), s("Short Reach"), s("Side Pull"), 44.5, 49.0, 39.0},
             {s("Generic"), s("Standard Reach"), s("Dual Pivot"), 52.0, 57.0, 47.0},
             {s("Alder"), s("Long Reach"), s("Dual Pivot"), 62.0, 73.0, 51.0}}),
        Catalogue("wheel data", {Text("Wheel Size"), Real("Rim Radius"), Real("Wheel Radius")},
                  {{s("700C x 23"), 311.0, 334.0},
                   {s("700C x 25"), 311.0, 336.0},
                   {s("650C x 23"), 285.5, 308.5},
                   {s("26 x 1.9"), 279.5, 327.5}}),
        Catalogue("Front Hub Width", {Text("Hub Width Label"), Real("Hub Width")},
                  {{s("100 mm Road"), 100.0}, {s("110 mm Tandem"), 110.0}}),
        Catalogue("Rear Hub Width", {Text("Hub Width Label"), Real("Hub Width")},
                  {{s("126 mm Classic"), 126.0}, {s("130 mm Road"), 130.0}, {s("135 mm Touring"), 135.0}}),
        Catalogue("BottomBracket", {Text("Brand"), Text("Model"), Real("CsSocketSpacing")},
                  {{s("Acme Lugs"), s("Standard 68 mm"), 44.0}, {s("Northfield"), s("Oversize 68 mm"), 46.0}}),
        Catalogue("Tubing",
                  {Text("Brand"), Text("Style"), Real("TopTubeDiameter"), Real("SeatTubeDiameter"),
                   Real("DownTubeDiameter"), Real("HeadTubeDiameter")},
                  {{s("Steelwerk"), s("Standard"), 25.4, 28.6, 28.6, 31.8},
                   {s("Steelwerk"), s("Oversize"), 28.6, 31.8, 31.8, 36.0},
                   {s("Generic"), s("Lightweight"), 25.4, 28.6, 28.6, 31.8}}),
        ProductionFrames(),
    };
}

}  // namespace

QString DatabaseFileName(DatabaseKind kind) {
    return kind == DatabaseKind::Velmora ? QStringLiteral("Velmora.mdb") : QStringLiteral("HardwareData.mdb");
}

QStringList ProductionFrameColumns() {
    QStringList columns;
    for (const ColumnDef& column : ProductionFrames().columns) {
        columns << column.name;
    }
    return columns;
}

QStringList FitHistoryValueColumns() {
    return {// the measurements the fit used
            QStringLiteral("CrotchHt"), QStringLiteral("KneeHt"), QStringLiteral("Thigh"), QStringLiteral("HipHt"),
            QStringLiteral("Trunk"), QStringLiteral("Arm"),
            // the eight preference list positions
            QStringLiteral("CrankLengthIndex"), QStringLiteral("CrankRpmIndex"), QStringLiteral("SeatTubeAngleIndex"),
            QStringLiteral("GroundClearanceIndex"), QStringLiteral("BackFlexIndex"), QStringLiteral("StemLengthIndex"),
            QStringLiteral("StemRiseIndex"), QStringLiteral("StackHeightIndex"),
            // the suggestions
            QStringLiteral("SuggestedCrankLengthMin"), QStringLiteral("SuggestedCrankLengthMax"),
            QStringLiteral("SuggestedSeatTubeAngle"),
            // the size data report, in its order
            QStringLiteral("TopTubeHeight"), QStringLiteral("BottomBracketHeight"), QStringLiteral("SeatTubeLength"),
            QStringLiteral("SeatTubeAngle"), QStringLiteral("SeatTubeOffset"), QStringLiteral("TopTubeLength"),
            QStringLiteral("StemLength"), QStringLiteral("StemRise"), QStringLiteral("CrankLength"),
            QStringLiteral("CrankRpm"), QStringLiteral("SaddleHeight"), QStringLiteral("SaddleToTopTube"),
            QStringLiteral("LumbrodSetback"), QStringLiteral("LumbrodSaddleHeight"),
            QStringLiteral("LumbrodHandlebarReach"), QStringLiteral("LumbrodHandlebarAngle")};
}

namespace {

// Every fit that reached the size data report: the rider, when, what it was computed from and what it gave (mm).
// Files written before it existed gain the table, empty, on open.
TableDef FitHistory() {
    std::vector<ColumnDef> columns{Integer("ID"), Integer("RiderID"), Text("FittedAt")};
    for (const QString& name : FitHistoryValueColumns()) {
        columns.push_back({name, name == QLatin1String("CrankRpm")       ? QStringLiteral("TEXT")
                                 : name.endsWith(QLatin1String("Index")) ? QStringLiteral("INTEGER")
                                                                         : QStringLiteral("REAL")});
    }
    return {QStringLiteral("FitHistory"),
            std::move(columns),
            QStringLiteral("ID"),
            {},
            {{QStringLiteral("FitHistory_riders"), {QStringLiteral("RiderID"), QStringLiteral("FittedAt")}}}};
}

}  // namespace

const TableDef* FindTableDef(const QString& name) {
    static const std::vector<TableDef> tables = [] {
        std::vector<TableDef> all = DatabaseTables(DatabaseKind::Velmora);
        for (TableDef& table : DatabaseTables(DatabaseKind::Hardware)) {
            all.push_back(std::move(table));
        }
        return all;
    }();
    for (const TableDef& table : tables) {
        if (table.name == name) {
            return &table;
        }
    }
    return nullptr;
}

std::vector<TableDef> DatabaseTables(DatabaseKind kind) {
    if (kind == DatabaseKind::Hardware) {
        return HardwareTables();
    }
    return {RiderMeasurements(), RiderContacts(), FrameDesigns(), FitHistory()};
}
