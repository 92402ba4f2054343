#pragma once

// The session extension's declarations sit behind these switches in
// sqlite3.h (outside its include guard, so the order of includes does not
// matter); Debian's library is built with both.
#ifndef SQLITE_ENABLE_SESSION
#define SQLITE_ENABLE_SESSION 1
#endif
#ifndef SQLITE_ENABLE_PREUPDATE_HOOK
#define SQLITE_ENABLE_PREUPDATE_HOOK 1
#endif
#include <sqlite3.h>
