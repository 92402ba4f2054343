#include "sync/sync_service.h"

#include <gio/gio.h>

#include <vector>

#include "attachments/attachments.h"
#include "core/log.h"
#include "glib_loop/weak_source.h"
#include "sync/change_file.h"

namespace corvella {
namespace fs = std::filesystem;

// A GLib main loop on a thread of its own: the timers and file monitors live
// there, whichever window (or none) the program has.
struct SyncService::Loop {
  GMainContext* context = g_main_context_new();
  GMainLoop* loop = g_main_loop_new(context, FALSE);
  std::thread thread;
  GSource* debounce = nullptr;          // loop thread only
  GSource* minute = nullptr;            // loop thread only
  std::vector<GFileMonitor*> monitors;  // loop thread only
  bool orphaned = false;               // loop thread only: the service ended on it

  // Must run only once the loop has ended: after the join in ~SyncService, or on the loop's own
  // thread when orphaned.
  ~Loop() {
    g_main_loop_unref(loop);
    g_main_context_unref(context);
  }

  // Runs `work` on the loop's thread.
  template <typename F>
  void post(F work) {
    // The job lives on the heap until GLib's destroy callback frees it. From another thread it is
    // queued; on the running loop's own thread it runs at once, before post returns.
    auto* job = new F(std::move(work));
    g_main_context_invoke_full(
        context, G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
          (*static_cast<F*>(data))();
          return G_SOURCE_REMOVE;
        },
        job, [](gpointer data) { delete static_cast<F*>(data); });
  }

  // Ends a timer, if any: out of the context, and our own reference with it.
  static void dropTimer(GSource*& timer) {
    if (!timer) return;
    g_source_destroy(timer);
    g_source_unref(timer);
    timer = nullptr;
  }
  void dropDebounce() { dropTimer(debounce); }

  void dropMonitors() {
    for (GFileMonitor* m : monitors) {
      g_file_monitor_cancel(m);
      g_object_unref(m);
    }
    monitors.clear();
  }
};

namespace {

fs::path attachmentsFolder() {
  auto dir = attachmentsDir();
  return dir ? *dir : fs::path();
}

}  // namespace

SyncService::SyncService(App& app, std::shared_ptr<Database> db)
    : SyncService(app, std::move(db), Quiet{}) {}

SyncService::SyncService(App& app, std::shared_ptr<Database> db, Quiet quiet)
    : app_(app),
      db_(std::move(db)),
      syncer_(*db_, app.clock(), attachmentsFolder()),
      afterWrite_(quiet.afterWrite),
      afterFolderChange_(quiet.afterFolderChange) {}

SyncService::~SyncService() {
  syncer_.setOnLocalChange(nullptr);
  if (!loop_) return;
  loop_->post([l = loop_.get()] {
    l->dropMonitors();
    l->dropDebounce();
    l->dropTimer(l->minute);
    g_main_loop_quit(l->loop);
  });
  // The last holder may be the loop's own callback: then the loop ends after it returns.
  if (loop_->thread.get_id() == std::this_thread::get_id()) {
    loop_->orphaned = true;  // the thread frees it once the loop has ended
    loop_->thread.detach();
    loop_.release();
    return;
  }
  loop_->thread.join();
}

Result<SyncPass> SyncService::passNow() {
  // The pass sends every write and reads every file there was before it.
  const TimePoint now = app_.clock().now();
  afterWrite_.passed(now);
  afterFolderChange_.passed(now);
  auto pass = syncer_.syncNow();
  app_.emit("sync-status", syncer_.status());
  if (pass && pass->received > 0) {
    // The notes by id, so an open editor can tell its note was changed.
    app_.emit("sync-applied", {{"changes", pass->changes}, {"notes", pass->notes}});
    app_.emit("reminders-changed");
  }
  if (loop_)
    loop_->post([self = weak_from_this()] {
      if (auto s = self.lock()) s->watchFolder();  // machines that appeared get watched too
    });
  return pass;
}

void SyncService::passSoon(std::chrono::milliseconds delay) {
  if (!loop_) return;
  loop_->post([self = weak_from_this(), delay] {
    auto s = self.lock();
    if (!s) return;
    Loop& l = *s->loop_;
    l.dropDebounce();
    l.debounce = addWeakTimeout(l.context, delay, self, [](SyncService& service) {
      g_source_unref(service.loop_->debounce);
      service.loop_->debounce = nullptr;
      // One queued pass is enough: it sends and reads everything there is.
      if (!service.queued_.exchange(true))
        service.app_.workers().submit([held = service.shared_from_this()] {
          held->queued_ = false;
          if (held->syncer_.enabled()) (void)held->passNow();
        });
      return false;
    });
  });
}

void SyncService::runInBackground() {
  if (loop_) return;
  loop_ = std::make_unique<Loop>();
  Loop* l = loop_.get();
  l->thread = std::thread([l] {
    g_main_context_push_thread_default(l->context);
    g_main_loop_run(l->loop);
    g_main_context_pop_thread_default(l->context);
    if (l->orphaned) delete l;
  });
  syncer_.setOnLocalChange([self = weak_from_this()] {
    if (auto s = self.lock()) s->passSoon(s->afterWrite_.delayFor(s->app_.clock().now()));
  });
  loop_->post([self = weak_from_this()] {
    auto s = self.lock();
    if (!s) return;
    s->loop_->minute = addWeakTimeout(s->loop_->context, kEvery, self, [](SyncService& service) {
      service.passSoon(std::chrono::milliseconds(0));
      return true;
    });
    s->watchFolder();
  });
  passSoon(std::chrono::milliseconds(0));
}

// Watches the changes folder (for new machines) and each other machine's
// folder (for new files). Monitors do not reach into subfolders, so each gets its own.
void SyncService::watchFolder() {
  Loop& l = *loop_;
  std::string folder;
  if (syncer_.enabled()) {
    auto status = syncer_.status();
    if (status["folder"].is_string()) folder = status["folder"];
  }
  std::vector<fs::path> dirs;
  if (!folder.empty()) {
    fs::path changes = fs::path(folder) / "corvella" / "changes";
    dirs.push_back(changes);
    std::error_code ec;
    // Seen without following links: the pass never reads through one either.
    for (const auto& entry : fs::directory_iterator(changes, ec))
      if (entry.symlink_status(ec).type() == fs::file_type::directory)
        dirs.push_back(entry.path());
  }
  if (dirs.size() == l.monitors.size()) return;  // nothing new to watch
  l.dropMonitors();
  for (const fs::path& dir : dirs) {
    GFile* file = g_file_new_for_path(dir.c_str());
    GFileMonitor* monitor =
        g_file_monitor_directory(file, G_FILE_MONITOR_WATCH_MOVES, nullptr, nullptr);
    g_object_unref(file);
    if (!monitor) continue;
    g_signal_connect_data(
        monitor, "changed",
        G_CALLBACK(+[](GFileMonitor*, GFile* changed, GFile* other, GFileMonitorEvent event,
                       gpointer data) {
          if (event != G_FILE_MONITOR_EVENT_CHANGES_DONE_HINT &&
              event != G_FILE_MONITOR_EVENT_CREATED && event != G_FILE_MONITOR_EVENT_MOVED_IN &&
              event != G_FILE_MONITOR_EVENT_RENAMED)
            return;
          GFile* named = event == G_FILE_MONITOR_EVENT_RENAMED && other ? other : changed;
          char* base = g_file_get_basename(named);
          std::string name = base ? base : "";
          g_free(base);
          auto service = static_cast<std::weak_ptr<SyncService>*>(data)->lock();
          if (!service) return;
          // An engine's temporary names come and go unread; only finished files count.
          if (changeFileSeq(name) || g_file_query_file_type(named, G_FILE_QUERY_INFO_NONE,
                                                            nullptr) == G_FILE_TYPE_DIRECTORY)
            service->passSoon(service->afterFolderChange_.delayFor(service->app_.clock().now()));
        }),
        new std::weak_ptr<SyncService>(weak_from_this()),
        [](gpointer data, GClosure*) { delete static_cast<std::weak_ptr<SyncService>*>(data); },
        GConnectFlags(0));
    l.monitors.push_back(monitor);
  }
}

Result<void> SyncService::start(const std::string& folder, const std::string& machineName) {
  CV_TRY(syncer_.start(folder, machineName));
  // Does nothing without a loop. The new folder gets watched when this pass ends, as passNow posts
  // watchFolder.
  passSoon(std::chrono::milliseconds(0));
  return {};
}

Result<void> SyncService::stop() {
  CV_TRY(syncer_.stop());
  // watchFolder asks again whether sync is enabled and lets go of the monitors if it is not.
  if (loop_)
    loop_->post([self = weak_from_this()] {
      if (auto s = self.lock()) s->watchFolder();
    });
  app_.emit("sync-status", syncer_.status());
  return {};
}

Result<std::shared_ptr<SyncService>> syncServiceOf(App& app) {
  if (auto running = app.services().find<SyncService>()) return running;
  CV_ASSIGN(db, app.waitForDatabase());
  auto made = std::make_shared<SyncService>(app, db);
  CV_TRY(made->syncer().load());
  // Another caller may have made one meanwhile: theirs is the one.
  auto held = app.services().add(std::move(made));
  if (!held) return Error{"the program is quitting"};
  return held;
}

void startSync(App& app) {
  auto service = syncServiceOf(app);
  if (!service) {
    logLine(LogLevel::Error, "corvella: sync: %s", service.error().message.c_str());
    return;
  }
  (*service)->runInBackground();
}

}  // namespace corvella
