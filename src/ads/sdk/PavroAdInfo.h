#pragma once

namespace PavroKit::Ads {

enum class AdFormat { Interstitial, Rewarded, Banner };

/// What every ad event says about its ad. A request knows only the first two.
struct PavroAdInfo {
    std::string AdUnitIdentifier;
    std::string Placement;
    std::string AdFormat;
    std::string NetworkName;
    std::string NetworkPlacement;
    /// In US dollars.
    double Revenue = 0;
    std::string RevenuePrecision;
};

/// One `T` for each ad format.
template <class T>
class ByFormat {
public:
    T& operator[](AdFormat format) { return values[static_cast<std::size_t>(format)]; }
    const T& operator[](AdFormat format) const { return values[static_cast<std::size_t>(format)]; }

private:
    std::array<T, 3> values{};
};

}
