#include <vector>

#include "dbapi/bridge.h"
#include "dbapi/rows.h"

namespace corvella {
namespace {

enum class StepOp { Insert, Upsert, Update, Delete };

// One step, read and checked before anything runs. Its arguments are the text
// the single operation takes: a JSON string is taken as that text, any other
// value is written out as it.
struct Step {
  StepOp op;
  std::string table;
  std::string rows;     // insert, upsert
  std::string values;   // update
  std::string options;  // update, delete; empty for none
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

// The argument under `key` as the single operation's text; absent is empty.
Result<std::string> argument(const Json& step, const char* key, bool required) {
  auto it = step.find(key);
  if (it == step.end()) {
    if (required) return Error{std::string("missing \"") + key + "\""};
    return std::string();
  }
  return it->is_string() ? it->get<std::string>() : it->dump();
}

Result<Step> readStep(const Json& json) {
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

}  // namespace

Result<std::string> QueryBridge::DBBatch(std::string_view text) {
  CV_ASSIGN(steps, readSteps(text));
  if (steps.empty()) return std::string("[]");

  // Each single operation nests its own transaction as a savepoint in this one,
  // and the outer transaction holds the connection, so no other call interleaves.
  CV_ASSIGN(tx, db_.begin());
  std::string answers = "[";
  for (const Step& step : steps) {
    Result<std::string> answer = Error{};
    switch (step.op) {
      case StepOp::Insert: answer = insertRows(step.table, step.rows, false); break;
      case StepOp::Upsert: answer = insertRows(step.table, step.rows, true); break;
      case StepOp::Update: answer = DBUpdate(step.table, step.values, step.options); break;
      case StepOp::Delete: answer = DBDelete(step.table, step.options); break;
    }
    if (!answer) return answer.error();
    answers += (answers.size() > 1 ? "," : "") + *answer;
  }
  CV_TRY(tx.commit());
  return answers + "]";
}

}  // namespace corvella
