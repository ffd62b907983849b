/*
 * Holds delayed calls in one vector, where cancelling only sets a mark. runDue() picks the due
 * calls, sorts and runs them, then erases the marked ones, so that positions stay valid while
 * callbacks add or cancel calls.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <tuple>

namespace sf {

void Scheduler::add(const Component* owner, std::string_view name, double due, std::function<void()> fn) {
  calls_.push_back({nextSequence_++, due, std::string(name), owner, std::move(fn)});
}

void Scheduler::cancel(const Component* owner, std::string_view name) {
  for (auto& c : calls_) {
    if (c.owner == owner && c.name == name) c.cancelled = true;
  }
}

bool Scheduler::pending(const Component* owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return !c.cancelled && c.owner == owner && c.name == name; });
}

std::optional<double> Scheduler::due(const Component* owner, std::string_view name) const {
  std::optional<double> earliest;
  for (const Call& c : calls_) {
    if (c.cancelled || c.owner != owner || c.name != name) continue;
    // Several calls may share an owner and a name, as add() does not replace.
    if (!earliest || c.due < *earliest) earliest = c.due;
  }
  return earliest;
}

std::size_t Scheduler::pendingCount() const {
  return static_cast<std::size_t>(
      std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.cancelled; }));
}

void Scheduler::dropOwner(const Component* owner) {
  for (auto& c : calls_) {
    if (c.owner == owner) c.cancelled = true;
  }
}

void Scheduler::runDue(double now) {
  const std::uint64_t horizon = nextSequence_;
  // (due time, sequence) sorts as required; the index stays valid while calls add more.
  std::vector<std::tuple<double, std::uint64_t, std::size_t>> due;
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    const Call& c = calls_[i];
    if (!c.cancelled && c.due <= now && c.sequence < horizon) due.emplace_back(c.due, c.sequence, i);
  }
  // With (due, sequence) of (2.0, 5), (1.0, 7) and (1.0, 3), the order run is 3, 7, 5.
  std::sort(due.begin(), due.end());
  for (const auto& [when, seq, index] : due) {
    Call& call = calls_[index];
    if (call.cancelled) continue;  // cancelled by an earlier call
    // Marked before it runs, so the callback sees itself as no longer pending and can schedule the
    // same name again.
    call.cancelled = true;
    // Moved out because add() inside the callback may reallocate calls_ and leave `call` dangling.
    auto fn = std::move(call.fn);
    fn();
  }
  std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

}  // namespace sf
