/*
 * Runs the quit steps in order; stopping workers before closing the loop could deadlock on one
 * blocked in call().
 */
#include "shell/desktop/quit.h"

#include "lifecycle/hooks.h"
#include "shell/desktop/main_thread.h"

namespace corvella {

void quitOnMainThread(App& app, const std::function<void()>& endLoop) {
  beforeQuit(app);
  main_thread::close();
  stopBackgroundWork(app);
  endLoop();
}

}  // namespace corvella
