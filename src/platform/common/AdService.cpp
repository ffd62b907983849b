/*
 * Keeps the subscriptions and the queue of ad outcomes, and hands queued outcomes to matching
 * handlers from an engine ticker. Each ticker run calls the provider's tick before delivery, so an
 * outcome queued by tick goes out in the same run, while one queued between runs waits for the
 * next.
 */
#include "platform/common/AdService.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace sf {

AdService::AdService(Engine& engine) : engine_(engine) {
  tickerId_ = engine_.addTicker([this](float dt) {
    tick(dt);
    deliver();
  });
}

// The ticker's lambda captures this, so it must be gone before the object is.
AdService::~AdService() { engine_.removeTicker(tickerId_); }

int AdService::subscribeRewardedCompleted(Handler handler) { return subscribe(Outcome::Completed, std::move(handler)); }

int AdService::subscribeRewardedSkipped(Handler handler) { return subscribe(Outcome::Skipped, std::move(handler)); }

int AdService::subscribe(Outcome outcome, Handler handler) {
  const int id = nextId_++;
  subscriptions_.push_back({id, outcome, std::make_shared<Handler>(std::move(handler))});
  return id;
}

void AdService::unsubscribe(int id) {
  std::erase_if(subscriptions_, [id](const Subscription& s) { return s.id == id; });
}

void AdService::notify(Outcome outcome, std::string network, std::string placement) {
  queue_.push_back({outcome, std::move(network), std::move(placement)});
}

void AdService::deliver() {
  // Handlers may show another ad or (un)subscribe: work on copies, and skip a handler that was
  // unsubscribed by an earlier one.
  const std::vector<Notification> due = std::move(queue_);
  queue_.clear();
  for (const Notification& n : due) {
    // Copied afresh for each notification: a handler added during one notification misses it but
    // can receive the next in the same batch.
    const std::vector<Subscription> targets = subscriptions_;
    for (const Subscription& s : targets) {
      if (s.outcome != n.outcome) continue;
      const bool live = std::any_of(subscriptions_.begin(), subscriptions_.end(),
                                    [&](const Subscription& x) { return x.id == s.id; });
      // The copied shared_ptr keeps the function alive even if the handler unsubscribes itself
      // while running.
      if (live) (*s.handler)(n.network, n.placement);
    }
  }
}

}  // namespace sf
