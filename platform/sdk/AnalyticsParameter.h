#pragma once

#include <string>

namespace Sdk {

/// One parameter of an analytics event: a name and a text value.
struct AnalyticsParameter {
  std::string name;
  std::string value;
};

}  // namespace Sdk
