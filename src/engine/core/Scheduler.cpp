#include "engine/core/Scheduler.h"

#include <algorithm>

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

void Scheduler::dropOwner(const Component* owner) {
  for (auto& c : calls_) {
    if (c.owner == owner) c.cancelled = true;
  }
}

void Scheduler::runDue(double now) {
  const std::uint64_t horizon = nextSequence_;
  std::vector<std::pair<double, std::uint64_t>> due;  // (due time, sequence) sorts as required
  for (const auto& c : calls_) {
    if (!c.cancelled && c.due <= now && c.sequence < horizon) due.emplace_back(c.due, c.sequence);
  }
  std::sort(due.begin(), due.end());
  auto find = [this](std::uint64_t seq) {
    return std::find_if(calls_.begin(), calls_.end(), [seq](const Call& c) { return c.sequence == seq; });
  };
  for (const auto& [when, seq] : due) {
    auto it = find(seq);
    if (it == calls_.end() || it->cancelled) continue;  // cancelled by an earlier call
    it->cancelled = true;
    auto fn = std::move(it->fn);
    fn();
  }
  std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

}  // namespace sf
