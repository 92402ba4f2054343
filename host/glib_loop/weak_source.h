#pragma once

#include <glib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <type_traits>

namespace corvella {

// Attaches `source` to `context` with `callback`, which answers whether the
// source goes on. The callback is freed with the source. Answers `source`
// with the caller's reference still held.
GSource* attachSource(GSource* source, GMainContext* context, std::function<bool()> callback);

// The same for a callback that reaches its owner through a weak pointer, so
// the source never keeps the owner alive: while the owner lives, `tick` runs
// on it; once the owner is gone, the source does nothing and is removed.
template <typename Owner>
GSource* attachWeak(GSource* source, GMainContext* context, std::weak_ptr<Owner> owner,
                    std::type_identity_t<std::function<bool(Owner&)>> tick) {
  return attachSource(source, context, [owner = std::move(owner), tick = std::move(tick)] {
    auto held = owner.lock();
    return held && tick(*held);
  });
}

// A timeout after `delay` (then every `delay` while `tick` answers true) on
// `context`, held by a weak pointer as attachWeak says.
template <typename Owner>
GSource* addWeakTimeout(GMainContext* context, std::chrono::milliseconds delay,
                        std::weak_ptr<Owner> owner,
                        std::type_identity_t<std::function<bool(Owner&)>> tick) {
  return attachWeak(g_timeout_source_new(static_cast<guint>(delay.count())), context,
                    std::move(owner), std::move(tick));
}

}  // namespace corvella
