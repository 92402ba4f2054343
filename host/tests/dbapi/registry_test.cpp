#include "dbapi/registry.h"

#include <gtest/gtest.h>

#include <set>

#include "../db/db_fixture.h"

namespace corvella {
namespace {

// A column as a freshly opened database declares it.
struct SchemaColumn {
  std::string name;
  std::string type;
  bool notNull = false;
  // The default as SQL text, left empty when the column declares none.
  std::string defaultValue;
  bool primaryKey = false;
};

// Advances a result set; a failed step fails the test and ends the rows.
bool next(Result<Statement>& rows) {
  // A query that failed has no statement to step; the helpers below report that failure
  // themselves.
  if (!rows) return false;
  auto more = rows->step();
  EXPECT_TRUE(more.ok()) << more.error().message;
  return more.ok() && *more;
}

class RegistryTest : public testing::DbTest {
 protected:
  std::vector<std::string> names(const std::string& sql) {
    std::vector<std::string> out;
    auto rows = db->query(sql);
    EXPECT_TRUE(rows.ok()) << sql;
    while (next(rows)) out.emplace_back(rows->columnText(0));
    return out;
  }

  std::vector<SchemaColumn> columnsOf(const std::string& table) {
    std::vector<SchemaColumn> out;
    // "notnull" is quoted because it is also an SQL keyword in SQLite.
    auto rows = db->query(
        "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)", {table});
    EXPECT_TRUE(rows.ok()) << table;
    while (next(rows))
      out.push_back({std::string(rows->columnText(0)), std::string(rows->columnText(1)),
                     rows->columnInt(2) != 0,
                     rows->columnIsNull(3) ? "" : std::string(rows->columnText(3)),
                     rows->columnInt(4) != 0});
    return out;
  }

  // True when a unique index (or the primary key) holds exactly this one column.
  bool isUniqueAlone(const std::string& table, const std::string& column) {
    // The full column list is compared, so a unique index over two columns does not make either of
    // them unique.
    for (const auto& index :
         names("SELECT name FROM pragma_index_list('" + table + "') WHERE \"unique\" = 1"))
      if (names("SELECT name FROM pragma_index_info('" + index + "')") ==
          std::vector<std::string>{column})
        return true;
    // An INTEGER PRIMARY KEY has no index of its own in SQLite, so the index list alone would miss
    // it.
    for (const auto& c : columnsOf(table))
      if (c.primaryKey) return c.name == column && primaryKeyWidth(table) == 1;
    return false;
  }

  int primaryKeyWidth(const std::string& table) {
    int width = 0;
    // pk is nonzero for each column of the key, so the sum is the number of key columns.
    for (const auto& c : columnsOf(table)) width += c.primaryKey;
    return width;
  }
};

TEST_F(RegistryTest, EveryRegisteredColumnIsTheSchemasInItsOrder) {
  for (const TableInfo* table : registeredTables()) {
    std::vector<std::string> schema;
    for (const auto& c : columnsOf(table->name)) schema.push_back(c.name);
    // Comparing vectors also fails on a different order, not just on a missing or extra name.
    EXPECT_EQ(table->columns, schema) << table->name;
  }
}

TEST_F(RegistryTest, BooleansAreStoredAsNonNullIntegersAndKeysAreUnique) {
  for (const TableInfo* table : registeredTables()) {
    const auto columns = columnsOf(table->name);
    for (const auto& name : table->booleans) {
      EXPECT_TRUE(table->allows(name)) << table->name << "." << name;
      for (const auto& c : columns)
        if (c.name == name) {
          EXPECT_EQ(c.type, "INTEGER") << table->name << "." << name;
          EXPECT_TRUE(c.notNull) << table->name << "." << name;
          EXPECT_EQ(c.defaultValue, "0") << table->name << "." << name;
        }
    }
    EXPECT_TRUE(isUniqueAlone(table->name, table->key)) << table->name << "." << table->key;
  }
}

// Besides the registered tables the schema holds only the full-text indexes,
// which the host keeps and the UI never names, and their shadow tables.
TEST_F(RegistryTest, EverySchemaTableButTheFullTextIndexesIsRegistered) {
  const auto indexes =
      names("SELECT name FROM sqlite_schema WHERE type = 'table' AND sql LIKE 'CREATE VIRTUAL%'");
  // With no index found, the pattern above would no longer fit the schema and the sorting below
  // would mean nothing.
  EXPECT_FALSE(indexes.empty());
  std::set<std::string> reachable;
  for (const auto& name : names("SELECT name FROM sqlite_schema WHERE type = 'table' AND "
                                "name NOT LIKE 'sqlite\\_%' ESCAPE '\\'")) {
    bool index = false;
    // Shadow tables carry the index name plus an underscore, as notes_fts_data does for notes_fts.
    for (const auto& fts : indexes) index |= name == fts || name.rfind(fts + "_", 0) == 0;
    if (!index) reachable.insert(name);
  }
  std::set<std::string> registered;
  for (const TableInfo* table : registeredTables()) registered.insert(table->name);
  EXPECT_EQ(reachable, registered);
}

}  // namespace
}  // namespace corvella
