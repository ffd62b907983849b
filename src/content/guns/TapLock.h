#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace sf {
class UiControl;
}

namespace content::guns {

/// Lets the guns' tap controls fire only while its object is active: a bomb hit deactivates
/// the object, so taps do nothing until the run resumes.
class TapLock : public sf::Component {
 public:
  std::vector<sf::UiControl*> taps;

  void describe(sf::Fields& fields) override;
  void enabled() override;
  void disabled() override;

 private:
  void setTaps(bool on);
};

}  // namespace content::guns
