#pragma once

#include <mutex>
#include <string>

namespace ost {

// The device's time zone and locale, as the phone's settings would give them. Both default to the
// host system's and can be overridden, so that dates print the same on every machine in tests.
class DeviceSettings {
  public:
    DeviceSettings();

    std::string timeZoneId() const;
    std::string localeId() const;
    void setTimeZoneId(std::string timeZoneId);
    void setLocaleId(std::string localeId);

    static std::string systemTimeZoneId();
    static std::string systemLocaleId();

  private:
    mutable std::mutex mutex_;
    std::string timeZoneId_;
    std::string localeId_;
};

}  // namespace ost
