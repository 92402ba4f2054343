#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/clock.h"
#include "core/result.h"
#include "db/database.h"
#include "db/session.h"

namespace corvella {

// Records every local write transaction on the user's tables as one
// changeset in the outbox, inside the transaction itself, so a change
// committed is a change that will be sent: a crash cannot lose one between
// the two. Updates carry every column of the row (the session gives only the
// changed ones), so a machine that wins a conflict sets the whole row.
class ChangeRecorder {
 public:
  // `onStored` runs inside each commit that stored changes: it must only take note.
  static Result<std::unique_ptr<ChangeRecorder>> start(Database& db, std::string device,
                                                       const Clock& clock,
                                                       std::function<void()> onStored = {});
  ~ChangeRecorder();
  ChangeRecorder(const ChangeRecorder&) = delete;
  ChangeRecorder& operator=(const ChangeRecorder&) = delete;

  // Puts every row of the user's tables into the outbox as one changeset of
  // inserts: what a machine that starts syncing sends first.
  Result<void> recordEverything();
  // Commits what statements outside a transaction left recorded.
  Result<void> flush();
  // Stops recording while others' changes are applied; call inside a transaction.
  void pause(bool paused);

 private:
  ChangeRecorder(Database& db, std::string device, const Clock& clock,
                 std::function<void()> onStored)
      : db_(db), device_(std::move(device)), clock_(clock), onStored_(std::move(onStored)) {}
  Result<void> newSession();
  void beforeCommit();
  Result<void> storeChanges();
  Result<void> storeChangeset(const std::string& changeset,
                              const std::vector<std::pair<std::string, std::string>>& rows,
                              bool base);

  Database& db_;
  std::string device_;
  const Clock& clock_;
  std::function<void()> onStored_;
  std::optional<Session> session_;
};

}  // namespace corvella
