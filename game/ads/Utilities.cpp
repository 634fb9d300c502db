/*
 * Passes the ad code's network check and link opening straight to the device layer.
 */
#include "game/ads/Utilities.h"

#include "engine/platform/device/Device.h"

namespace fizzle {

bool Utilities::IsInternetAvailable() {
    return fz::Device::isNetworkReachable();
}

bool Utilities::OpenStorePage(std::string_view link) {
    return fz::Device::openURL(link);
}

}  // namespace fizzle
