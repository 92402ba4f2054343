/*
 * Guards the database handle and the remembered geometry with a mutex each, lets early callers
 * wait for the database, and passes window and event calls to the shell while one is set.
 */
#include "app/app.h"

namespace corvella {

void App::setDatabase(std::unique_ptr<Database> db) {
  std::lock_guard lock(dbMutex_);
  db_ = std::move(db);
  dbOpened_.notify_all();
}

std::shared_ptr<Database> App::db() const {
  std::lock_guard lock(dbMutex_);
  return db_;
}

Result<std::shared_ptr<Database>> App::waitForDatabase(std::chrono::milliseconds patience) {
  std::unique_lock lock(dbMutex_);
  // The predicate is tested before the first wait, so an open database returns at once and a
  // spurious wake-up just waits on.
  if (!dbOpened_.wait_for(lock, patience, [this] { return db_ != nullptr; }))
    return Error{"database not open"};
  return db_;
}

void App::closeDatabase() {
  std::lock_guard lock(dbMutex_);
  db_.reset();
}

void App::showWindow() {
  Shell* shell = ctx();
  if (!shell) return;
  shell->unminimise();
  shell->show();
  windowHidden = false;
}

void App::emit(const std::string& event, const nlohmann::json& payload) {
  if (Shell* shell = ctx()) shell->emit(event, payload);
}

void App::stopBackgroundTasks() {
  services_.stopAll();
  workers_.stop();
}

void App::saveGeometry(SavedGeometry geometry) {
  std::lock_guard lock(geometryMutex_);
  geometry_ = geometry;
}

App::SavedGeometry App::savedGeometry() const {
  std::lock_guard lock(geometryMutex_);
  return geometry_;
}

}  // namespace corvella
