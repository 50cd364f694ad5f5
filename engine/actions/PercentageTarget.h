#pragma once

namespace engine {

// A node with a 0..100 percentage (the progress bar); what a progress-to action drives.
class PercentageTarget {
public:
    virtual ~PercentageTarget() = default;
    virtual float getPercentage() const = 0;
    virtual void setPercentage(float percent) = 0;
};

}  // namespace engine
