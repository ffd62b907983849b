#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "platform/common/AdService.h"

namespace adtest {

/// Subscribes to both notifications and writes "completed network/placement" or
/// "skipped network/placement" into a journal, in arrival order.
inline void journalOutcomes(sf::AdService& ads, std::vector<std::string>& journal) {
  ads.subscribeRewardedCompleted(
      [&journal](const std::string& n, const std::string& p) { journal.push_back("completed " + n + "/" + p); });
  ads.subscribeRewardedSkipped(
      [&journal](const std::string& n, const std::string& p) { journal.push_back("skipped " + n + "/" + p); });
}

/// Notes "frame" in the journal on each of its frame steps (game time running).
class FrameNoter : public sf::Component {
 public:
  explicit FrameNoter(std::vector<std::string>& journal) : journal_(journal) {}
  void frameStep() override { journal_.push_back("frame"); }

 private:
  std::vector<std::string>& journal_;
};

}  // namespace adtest
