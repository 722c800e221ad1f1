// "Find Rider" through the names' trigram index, on a local file and on a shop database: every typed text finds
// what a plain LIKE over the names finds, before and after riders are added, renamed, deleted and imported; a
// file made before the index gains it on open.
#include "storage/rider_search.h"
#include "storage/database.h"
#include "storage/opened_store.h"
#include "storage/record_navigator.h"
#include "storage/rider_csv.h"
#include "storage/sql_dialect.h"
#include "tests/test_stores.h"
#include "tests/test_support.h"

#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

const QString kNameSearch = QStringLiteral("anatomicaldata_name_search");

// First name, last name and contact (0 for none); the sample rider is ID 1, these follow from 2.
struct Rider {
    const char* first;
    const char* last;
    int contact;
};
const Rider kRiders[] = {
    {"Greta", "Müller", 0},    {"Jens", "Ødegård", 0},    {"Ødegar", "MÜLLERSEN", 0}, {"anneke", "VAN DALEN", 0},
    {"Anneke", "Vandalen", 7}, {"Anneke", "Vandalen", 7}, {"Tomas", "Halvorsen", 8},  {"Tomas", "Halvorsen", 8},
    {"Mira", "Qu_ist", 0},     {"Wren", "50% Okafor", 0}, {"Ilse", "O\"Hara", 0},     {"Lin", "", 0},
    {"", "Brekke", 0},         {"Juno", "Agent 007", 0},  {"Kåre", "Ås", 0},          {"Evert", "Vel-Halvorsen", 9},
};

// Texts a fitter types: words of one, two and three or more letters, any case, beyond ASCII, LIKE's own
// characters, a quote, IDs of a first and a later record, digits within a name, and nothing found.
const char* const kTyped[] = {
    "",
    "a",
    "Q",
    "ü",
    "ÅS",
    "an",
    "AN van",
    "dal",
    "vanDALEN",
    "müller",
    "MÜLLER",
    "Müll",
    "ødeg",
    "Ødegård",
    "ØDEGÅRD",
    "halvor",
    "halvorsen tomas",
    "evert h",
    "qu_",
    "50%",
    "%",
    "_",
    "o\"ha",
    "\"",
    "Lin",
    "brek",
    "7",
    "8",
    "9",
    "007",
    "17",
    "zorbatek",
    "müller greta ann",
    " 2 ",
};

class RiderSearchByTrigrams : public ::testing::TestWithParam<StoreCase> {
protected:
    void SetUp() override {
        SKIP_WITHOUT_SERVER(m_location);
        open();
        for (const Rider& rider : kRiders) {
            addRider(QString::fromUtf8(rider.first), QString::fromUtf8(rider.last), rider.contact);
        }
    }
    void open() {
        m_opened = std::make_unique<OpenedStore>(DatabaseKind::Velmora, m_location.location());
        ASSERT_TRUE(m_opened->ok()) << m_opened->error().toStdString();
    }
    const Store& store() const { return m_opened->store(); }
    QSqlDatabase db() const { return QSqlDatabase::database(store().connectionName()); }
    bool shop() const { return m_location.shop(); }

    void addRider(const QString& first, const QString& last, int contact) {
        QSqlQuery add(db());
        add.prepare(QStringLiteral(
            "INSERT INTO anatomicaldata (\"FirstName\", \"LastName\", \"CustomerID\") VALUES (?, ?, ?)"));
        add.addBindValue(first.isEmpty() ? QVariant() : QVariant(first));  // an empty name is stored as none
        add.addBindValue(last.isEmpty() ? QVariant() : QVariant(last));
        add.addBindValue(contact == 0 ? QVariant() : QVariant(contact));
        ASSERT_TRUE(add.exec()) << add.lastError().text().toStdString();
    }
    void run(const QString& statement, const QVariantList& values = {}) {
        QSqlQuery query(db());
        bool ran = false;
        if (values.isEmpty()) {
            ran = query.exec(statement);  // a shop database prepares no DROP
        } else {
            query.prepare(statement);
            for (const QVariant& value : values) {
                query.addBindValue(value);
            }
            ran = query.exec();
        }
        ASSERT_TRUE(ran) << query.lastError().text().toStdString() << " " << statement.toStdString();
    }

    // What the finder lists, as a plain statement reads it: the latest record of each person whose first and last
    // name, joined by a blank, hold every word (with the store's own LIKE), or one of whose records has the
    // typed ID. In ID order.
    std::vector<qint64> plainSearch(const QString& typed) const {
        QStringList conditions;
        QVariantList values;
        for (const QString& word : typed.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            conditions << QStringLiteral(
                              "(coalesce(r.\"FirstName\", '') || ' ' || coalesce(r.\"LastName\", '')) %1 ? ESCAPE '\\'")
                              .arg(CaselessLike(db()));
            QString pattern = word;
            pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
                .replace(QLatin1Char('%'), QStringLiteral("\\%"))
                .replace(QLatin1Char('_'), QStringLiteral("\\_"));
            values << QLatin1Char('%') + pattern + QLatin1Char('%');
        }
        QString where = conditions.isEmpty() ? QStringLiteral("1 = 1") : conditions.join(QStringLiteral(" AND "));
        bool isNumber = false;
        const qint64 id = typed.trimmed().toLongLong(&isNumber);
        if (isNumber) {
            where = QStringLiteral(
                        "r.\"ID\" = ? OR r.\"CustomerID\" = (SELECT o.\"CustomerID\" FROM anatomicaldata AS "
                        "o WHERE o.\"ID\" = ?) OR (%1)")
                        .arg(where);
            values.prepend(id);
            values.prepend(id);
        }
        QSqlQuery query(db());
        query.prepare(QStringLiteral("SELECT r.\"ID\" FROM anatomicaldata AS r WHERE (r.\"CustomerID\" IS NULL OR NOT "
                                     "EXISTS (SELECT 1 FROM anatomicaldata AS o WHERE o.\"CustomerID\" = "
                                     "r.\"CustomerID\" AND o.\"ID\" > r.\"ID\")) AND (%1) ORDER BY r.\"ID\"")
                          .arg(where));
        for (const QVariant& value : values) {
            query.addBindValue(value);
        }
        EXPECT_TRUE(query.exec()) << query.lastError().text().toStdString();
        std::vector<qint64> ids;
        while (query.next()) {
            ids.push_back(query.value(0).toLongLong());
        }
        return ids;
    }

    // The latest record of the person one of whose records has the ID, or 0.
    qint64 latestOfPerson(qint64 id) const {
        QSqlQuery query(db());
        query.prepare(
            QStringLiteral("SELECT max(o.\"ID\") FROM anatomicaldata AS me JOIN anatomicaldata AS o ON o.\"ID\" "
                           "= me.\"ID\" OR o.\"CustomerID\" = me.\"CustomerID\" WHERE me.\"ID\" = ?"));
        query.addBindValue(id);
        return query.exec() && query.next() ? query.value(0).toLongLong() : 0;
    }

    // Every typed text finds what the plain statement finds, and a typed ID's person comes first.
    void expectEveryTextFindsWhatLikeFinds(const char* when) {
        for (const char* text : kTyped) {
            const QString typed = QString::fromUtf8(text);
            const RiderSearch found = store().findRiders(typed, RiderColumn::LastName, true, 100);
            ASSERT_EQ(found.error, QString()) << when << ": " << text;
            std::vector<qint64> ids;
            for (const FoundRider& rider : found.riders) {
                ids.push_back(rider.id);
            }
            const std::vector<qint64> plain = plainSearch(typed);
            EXPECT_EQ(found.matches, static_cast<int>(plain.size())) << when << ": " << text;
            bool isNumber = false;
            const qint64 id = typed.trimmed().toLongLong(&isNumber);
            if (const qint64 person = isNumber ? latestOfPerson(id) : 0; person != 0) {
                ASSERT_FALSE(ids.empty()) << when << ": " << text;
                EXPECT_EQ(ids.front(), person) << when << ": " << text;
            }
            std::sort(ids.begin(), ids.end());
            EXPECT_EQ(ids, plain) << when << ": " << text;
        }
    }

    // A local file's full-text table holds the names of every rider, by ID, and nothing else.
    void expectNameTableInStep(const char* when) {
        if (shop()) {
            return;
        }
        const auto rows = [this](const QString& statement) {
            std::vector<std::tuple<qint64, QString, QString>> read;
            QSqlQuery query(db());
            EXPECT_TRUE(query.exec(statement)) << query.lastError().text().toStdString();
            while (query.next()) {
                read.emplace_back(query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString());
            }
            return read;
        };
        EXPECT_EQ(
            rows(QStringLiteral("SELECT rowid, \"FirstName\", \"LastName\" FROM %1 ORDER BY rowid").arg(kNameSearch)),
            rows(QStringLiteral("SELECT \"ID\", \"FirstName\", \"LastName\" FROM anatomicaldata ORDER BY \"ID\"")))
            << when;
    }

    qint64 idOf(const char* last) const {
        const RiderSearch found = store().findRiders(QString::fromUtf8(last), RiderColumn::Id, true, 1);
        return found.riders.empty() ? 0 : found.riders.front().id;
    }

    TestStore m_location{GetParam().kind};
    std::unique_ptr<OpenedStore> m_opened;
};

TEST_P(RiderSearchByTrigrams, FindsWhatAPlainLikeFinds) {
    expectNameTableInStep("added");
    expectEveryTextFindsWhatLikeFinds("added");
}

TEST_P(RiderSearchByTrigrams, ATypedIdListsItsPersonFirstBeforeNamesHoldingTheDigits) {
    addRider(QStringLiteral("Agent"), QStringLiteral("Halvorsen-8"), 0);
    // ID 8 is the older record of Tomas Halvorsen's person: the latest, 9, leads, before "Halvorsen-8" (whose last
    // name would come first).
    const RiderSearch found = store().findRiders(QStringLiteral("8"), RiderColumn::LastName, true, 10);
    ASSERT_EQ(found.riders.size(), 2u);
    EXPECT_EQ(found.riders[0].id, 9);
    EXPECT_EQ(found.riders[0].olderRecords, 1);
    EXPECT_EQ(found.riders[1].lastName, QStringLiteral("Halvorsen-8"));
    EXPECT_EQ(found.matches, 2);
    // A page of one holds the person, and the count still takes in the names.
    const RiderSearch first = store().findRiders(QStringLiteral("8"), RiderColumn::LastName, true, 1);
    ASSERT_EQ(first.riders.size(), 1u);
    EXPECT_EQ(first.riders[0].id, 9);
    EXPECT_EQ(first.matches, 2);
}

// Every way a rider changes keeps the index in step: plain statements (as velmora-cli and other stations write),
// the record navigator, deleting a person, and an import.
TEST_P(RiderSearchByTrigrams, StaysInStepWithAddsChangesDeletesAndImports) {
    run(QStringLiteral("UPDATE anatomicaldata SET \"LastName\" = ? WHERE \"LastName\" = ?"),
        {QStringLiteral("Quennell"), QStringLiteral("Ødegård")});
    run(QStringLiteral("UPDATE anatomicaldata SET \"FirstName\" = NULL WHERE \"FirstName\" = ?"),
        {QStringLiteral("Greta")});
    expectNameTableInStep("renamed");
    expectEveryTextFindsWhatLikeFinds("renamed");
    EXPECT_EQ(store().findRiders(QStringLiteral("ødegå"), RiderColumn::Id, true, 10).matches, 0);
    EXPECT_EQ(store().findRiders(QStringLiteral("quenn"), RiderColumn::Id, true, 10).matches, 1);

    {
        RecordNavigator riders(store(), QStringLiteral("anatomicaldata"));
        ASSERT_TRUE(riders.open());
        riders.setPosition(riders.find(QStringLiteral("ID"), idOf("Brekke")));
        riders.setValue(QStringLiteral("LastName"), QStringLiteral("Brekkestad"));
        riders.setValue(QStringLiteral("FirstName"), QStringLiteral("Sölvi"));
        ASSERT_TRUE(riders.store());
    }
    expectNameTableInStep("edited in the window");
    EXPECT_EQ(store().findRiders(QStringLiteral("kestad Sölv"), RiderColumn::Id, true, 10).matches, 1);

    ASSERT_EQ(store().deletePerson(idOf("Halvorsen"), false).outcome, PersonDeletion::Outcome::Deleted);
    run(QStringLiteral("DELETE FROM anatomicaldata WHERE \"LastName\" = ?"), {QStringLiteral("Qu_ist")});
    expectNameTableInStep("deleted");
    expectEveryTextFindsWhatLikeFinds("deleted");
    EXPECT_EQ(store().findRiders(QStringLiteral("tomas"), RiderColumn::Id, true, 10).matches, 0);

    QSqlDatabase connection = db();
    const RiderImport imported = ImportRiders(connection, QByteArray("FirstName,LastName,CustomerID\n"
                                                                     "Halldóra,Þorvaldsdóttir,31\n"
                                                                     "Halldóra,Þorvaldsdóttir,31\n"
                                                                     "Tomas,Halvorsen,\n"));
    ASSERT_TRUE(imported.ok()) << imported.storeError.toStdString();
    expectNameTableInStep("imported");
    expectEveryTextFindsWhatLikeFinds("imported");
    EXPECT_EQ(store().findRiders(QStringLiteral("valdsdó"), RiderColumn::Id, true, 10).matches, 1);
    EXPECT_EQ(store().findRiders(QStringLiteral("tomas"), RiderColumn::Id, true, 10).matches, 1);
}

// A file or database made before the index gains it when opened, with the riders already there; opening again
// finds it complete and leaves it be.
TEST_P(RiderSearchByTrigrams, AStoreWithoutTheIndexGainsItOnOpen) {
    if (shop()) {
        run(QStringLiteral("DROP INDEX %1_firstname, %1_lastname").arg(kNameSearch));
    } else {
        for (const char* trigger : {"_added", "_changed", "_removed"}) {
            run(QStringLiteral("DROP TRIGGER %1%2").arg(kNameSearch, QString::fromLatin1(trigger)));
        }
        run(QStringLiteral("DROP TABLE %1").arg(kNameSearch));
        addRider(QStringLiteral("Ottla"), QStringLiteral("Brenneck"), 0);  // while there was no index
    }
    m_opened.reset();
    open();

    QSqlQuery present(db());
    if (shop()) {
        ASSERT_TRUE(
            present.exec(QStringLiteral("SELECT count(*) FROM pg_indexes WHERE schemaname = current_schema() "
                                        "AND indexname LIKE 'anatomicaldata_name_search_%'")));
        ASSERT_TRUE(present.next());
        EXPECT_EQ(present.value(0).toInt(), 2);
    } else {
        ASSERT_TRUE(
            present.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name LIKE "
                                        "'anatomicaldata_name_search%' AND type IN ('table', 'trigger')")));
        ASSERT_TRUE(present.next());
        EXPECT_GE(present.value(0).toInt(), 4);  // the table (with its own tables) and its three triggers
    }
    expectNameTableInStep("reopened");
    expectEveryTextFindsWhatLikeFinds("reopened");
    addRider(QStringLiteral("Ottla"), QStringLiteral("Brennecke"), 0);
    expectNameTableInStep("added after reopening");
}

INSTANTIATE_TEST_SUITE_P(Stores, RiderSearchByTrigrams, ::testing::ValuesIn(BothStores()), NameFromWhat());

}  // namespace
