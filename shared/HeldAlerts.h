#pragma once
// Alerts held back. While a HeldAlerts lives, UserWarning and LogWarning count what they are given
// (AlertsRaised too) but neither show, log nor hand it to the observer: for a routine that tries
// many items of one kind and says once how many failed, instead of one alert per item.
class HeldAlerts {
public:
    HeldAlerts();
    ~HeldAlerts();
    HeldAlerts(const HeldAlerts&) = delete;
    HeldAlerts& operator=(const HeldAlerts&) = delete;

    // The alerts held since this one began, log-only entries (a text beginning with "_", LogWarning)
    // not counted.
    unsigned long Alerts() const;

private:
    unsigned long start_;
};
