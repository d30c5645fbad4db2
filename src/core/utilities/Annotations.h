// What tools may want to know about a type or one of its fields; the game reads none of it.
// Attach one with `type.Annotate(FloatRangeMinMaxAttribute{0, 1}, "volume")`.
#pragma once

#include <any>

namespace PavroKit {

/// The kind is not offered in the search menu, where `type.Menu` gives the others their paths.
struct RemoveFromSearchMenu {};

struct FloatRangeMinMaxAttribute {
    float MinLimit;
    float MaxLimit;
};

struct InspectorDisplayNameAttribute {
    std::string_view DisplayName;
};

struct CollapsibleContainerAttribute {
    std::string_view Title = {};
    bool DrawContent = true;
    bool DrawContentAsIs = false;
    bool ExpandedByDefault = true;
};

/// The number is a mask of navigation areas.
struct NavMeshAreaMaskAttribute {};

struct PropertyBoxAttribute {
    std::string_view Title = {};
    std::string_view Subtitle = {};
    std::string_view Tooltip = {};
    bool DontDrawContent = false;
    bool DrawPropertyInContent = false;
};

/// The field is shown only while another property has this value.
struct PropertyDependentFieldAttribute {
    std::string_view TargetPropertyPath;
    std::any TargetPropertyValue;
};

/// The field holds a list whose entries are picked by kind.
struct PolymorphicListContainerAttribute {
    std::string_view ListPropretyName;
    bool ForceUniqueElements = false;
    std::string_view SingleElementName = "Element";
    std::string_view PluralElementName = "Elements";
    /// 0 for no limit.
    int MaxElementsCount = 0;
};

struct TwoNumbersInputAttribute {
    std::string_view MainLabel;
    std::string_view FirstInputPropertyName;
    std::string_view FirstInputLabel;
    std::string_view SecondInputPropertyName;
    std::string_view SecondInputLabel;
};

}
