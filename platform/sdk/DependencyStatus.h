#pragma once

namespace Sdk {

/// What the analytics SDK's dependency check reports.
enum class DependencyStatus {
  Available,             ///< everything the SDK needs is present; it may be used
  UnavailableMissing,    ///< a required service is missing on the device
  UnavailableOther,      ///< the check failed for another reason
};

}  // namespace Sdk
