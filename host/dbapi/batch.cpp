#include <vector>

#include "core/json_depth.h"
#include "dbapi/bridge.h"
#include "dbapi/rows.h"

namespace corvella {
namespace {

enum class StepOp { Insert, Upsert, Update, Delete };

// One step, read and checked before anything runs. An argument is what the
// single operation takes: a JSON string is that operation's text, read when
// the step runs; any other value is taken as already read.
struct Step {
  StepOp op;
  std::string table;
  Json rows;     // insert, upsert
  Json values;   // update
  Json options;  // update, delete; null for none
};

Result<StepOp> readOp(const Json& step) {
  auto it = step.find("op");
  if (it != step.end() && it->is_string()) {
    const auto& op = it->get_ref<const std::string&>();
    if (op == "insert") return StepOp::Insert;
    if (op == "upsert") return StepOp::Upsert;
    if (op == "update") return StepOp::Update;
    if (op == "delete") return StepOp::Delete;
  }
  return Error{R"("op" must be "insert", "upsert", "update" or "delete")"};
}

// The argument under `key`, moved out of the step; absent is null.
Result<Json> argument(Json& step, const char* key, bool required) {
  auto it = step.find(key);
  if (it == step.end()) {
    if (required) return Error{std::string("missing \"") + key + "\""};
    return Json();
  }
  return std::move(*it);
}

Result<Step> readStep(Json& json) {
  if (!json.is_object()) return Error{std::string("expected an object, got ") + json.type_name()};
  CV_ASSIGN(op, readOp(json));
  Step step{op, {}, {}, {}, {}};
  auto table = json.find("table");
  if (table == json.end() || !table->is_string()) return Error{R"("table" must be text)"};
  step.table = table->get<std::string>();
  const bool writesRows = op == StepOp::Insert || op == StepOp::Upsert;
  auto rows = argument(json, "rows", writesRows);
  auto values = argument(json, "values", op == StepOp::Update);
  auto options = argument(json, "options", false);
  for (auto* r : {&rows, &values, &options})
    if (!*r) return r->error();
  if (writesRows) step.rows = std::move(*rows);
  else step.options = std::move(*options);
  if (op == StepOp::Update) step.values = std::move(*values);
  return step;
}

Result<std::vector<Step>> readSteps(std::string_view text) {
  if (nestsDeeperThan(text)) return Error{"parse steps: " + tooDeepText()};
  Json doc;
  try {
    doc = Json::parse(text);
  } catch (const Json::exception& e) {
    return Error{std::string("parse steps: ") + e.what()};
  }
  if (!doc.is_array())
    return Error{std::string("parse steps: expected an array of steps, got ") + doc.type_name()};
  std::vector<Step> steps;
  for (std::size_t i = 0; i < doc.size(); ++i) {
    auto step = readStep(doc[i]);
    if (!step) return wrap("step " + std::to_string(i + 1) + ": ", step.error());
    steps.push_back(std::move(*step));
  }
  return steps;
}

Result<QueryOptions> optionsOf(const Json& argument) {
  return argument.is_string() ? parseOptions(argument.get_ref<const std::string&>())
                              : readOptions(argument);
}

}  // namespace

Result<std::string> QueryBridge::DBBatch(std::string_view text) {
  CV_ASSIGN(steps, readSteps(text));
  if (steps.empty()) return std::string("[]");

  // Each single operation nests its own transaction as a savepoint in this one,
  // and the outer transaction holds the connection, so no other call interleaves.
  CV_ASSIGN(tx, db_.begin());
  std::string answers = "[";
  for (Step& step : steps) {
    CV_TRY(validTable(step.table));
    Rows answer;
    switch (step.op) {
      case StepOp::Insert:
      case StepOp::Upsert: {
        CV_ASSIGN(rows, step.rows.is_string() ? parseRows(step.rows.get_ref<const std::string&>())
                                              : readRows(std::move(step.rows)));
        CV_ASSIGN(stored, insertRows(step.table, std::move(rows), step.op == StepOp::Upsert));
        answer = std::move(stored);
        break;
      }
      case StepOp::Update: {
        CV_ASSIGN(values, step.values.is_string()
                              ? parseValues(step.values.get_ref<const std::string&>())
                              : readValues(std::move(step.values)));
        CV_ASSIGN(options, optionsOf(step.options));
        CV_ASSIGN(updated, update(step.table, std::move(values), options.filters, options.keep));
        answer = std::move(updated);
        break;
      }
      case StepOp::Delete: {
        CV_ASSIGN(options, optionsOf(step.options));
        CV_TRY(remove(step.table, options.filters));
        break;
      }
    }
    answers += (answers.size() > 1 ? "," : "") + encodeRows(answer);
  }
  CV_TRY(tx.commit());
  return answers + "]";
}

}  // namespace corvella
