#pragma once

#include "core/Core.h"
#include "core/utilities/NumberRelation.h"
#include "engine/math/Random.h"

namespace PavroKit {

/// A method over type arguments that tools can find by name: `type.Annotate(GenericMethod<int>{&Count}, "Count")`.
template <class Result>
struct GenericMethod {
    Result (*call)(Engine::Described* holder, std::span<const Engine::Type* const> typeArguments);
};

/// The framework's toolbox.
class KHelper {
public:
    // Lists

    /// Distinct numbers from `minNumber` up to, but without, `maxNumber`; all of them when `outputCount` is 0.
    static std::vector<int> RandomizeWithoutRepeat(int minNumber, int maxNumber, int outputCount = 0);

    template <class List>
    static void ShuffleList(List& list) {
        for (std::size_t i = 0; i + 1 < list.size(); ++i)
            std::iter_swap(list.begin() + i, list.begin() + i + Engine::Random::Index(list.size() - i));
    }

    // Text

    /// A last part that is no number is dropped.
    static std::vector<int> ConverStringToIntList(std::string_view text, std::string_view separator);
    static std::string ConvertIntListToString(std::span<const int> numbers, std::string_view separator);
    /// "1st", "12th", "22nd". A negative number gets no suffix.
    static std::string NumberToPosition(int number);
    /// "12.35", "1.99K", "2.34M", "1B". From 1000 up it is cut, so it never shows more than the player has.
    static std::string CompactNumberString(float number);

    // Numbers

    static bool IsNumberRelationValid(float lhs, float rhs, NumberRelation relation);
    static float PerformOperationOnNumber(float number, float operationValue, NumberOperation operation);

    /// Not clamped.
    static float Remap(float value, float from1, float to1, float from2, float to2) {
        return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
    }
    static float GetDifference(float a, float b) { return std::abs(a - b); }
    /// The remainder that has the sign of `m`.
    static float Mod(float x, float m) { return x - std::floor(x / m) * m; }

    // Geometry

    /// Removes whole turns. The sign is kept, whatever the flag says.
    static float GetContainedAngle(float angle, bool allowNegativeValues = false);
    static float ClampAngle(float angle, float minAngle, float maxAngle);
    /// Where `v` lies along the line from `a` (0) to `b` (1); not clamped.
    static float InverseLerpVector3(Vec3 a, Vec3 b, Vec3 v);

    struct Tangents {
        Vec2 tangentPointA;
        Vec2 tangentPointB;
        bool found = false;
    };
    /// Where the tangents from `point` touch the circle; not found from inside it.
    static Tangents TangentPointsToCircle(Vec2 circlePosition, float circleRadius, Vec2 point);

    // Objects

    /// The nearest of the first `numberOfElementsToUse` components, or of all. The earliest wins a tie.
    template <class List>
    static auto GetClosesetObject(const List& components, Vec3 point, int numberOfElementsToUse = 0) {
        const auto candidates =
            std::span(components)
                .first(numberOfElementsToUse > 0 ? std::min<std::size_t>(numberOfElementsToUse, components.size())
                                                 : components.size());
        typename List::value_type closest = nullptr;
        float closestDistance = 0;
        for (const auto& component : candidates) {
            if (!component)
                continue;
            const float distance = Math::SqrDistance(component->Owner()->Position(), point);
            if (!closest || distance < closestDistance) {
                closest = component;
                closestDistance = distance;
            }
        }
        return closest;
    }

    /// A scene object's component of that class or interface; any other object itself, if it is one.
    template <class T>
    static Ref<T> ExtractClass(const Ref<Engine::Object>& object) {
        if (const SceneObject* holder = Engine::Cast<SceneObject>(object.Get()))
            return holder->GetComponent<T>();
        return object.As<T>();
    }

    /// Enters `root` and all below it by name, depth first. A repeated name is an error, and the first keeps it.
    static void FillDictionaryWithHierarchy(const Ref<SceneObject>& root,
                                            std::unordered_map<std::string, Ref<SceneObject>>& dictToFill);

    // Types, for tools

    static std::string GetNiceTypeName(const std::type_info& type);

    /// Calls the `GenericMethod` of that name; `methodHolderObject` is none for a static one.
    template <class T>
    static T CallGenericMethod(const Engine::Type& methodHolder, std::string_view methodName,
                               Engine::Described* methodHolderObject,
                               std::span<const Engine::Type* const> typeArguments) {
        if (const auto* method = methodHolder.FindAnnotation<GenericMethod<T>>(methodName))
            return method->call(methodHolderObject, typeArguments);
        ReportMissingMethod(methodHolder, methodName);
        return T();
    }

    // The device

    static void CopyToClipboard(std::string_view text);
    /// The screen's diagonal is longer than 6.5 inches.
    static bool IsTablet();
    /// An id that is made at random for this installation, and says nothing about the machine.
    static std::string GetDeviceId(bool dontUseSaved = false);

    /// The mouse, or any touch that began in this frame.
    static bool IsPointerOverUIElement();
    static bool IsPointerOverUIElement(int pointerId);
    static bool IsPointerOverSceneObject() { return IsPointerOverUIElement(); }

private:
    static void ReportMissingMethod(const Engine::Type& methodHolder, std::string_view methodName);
};

}
