/*
 * Gathers static helpers for lists, text, numbers, angles, geometry, scene hierarchies, type names
 * and the device. They keep no state in the class; the one thing that outlasts a call here is the
 * device id, which goes through the store. Bad input is mostly logged through LogError, after
 * which the helper still returns what it could work out. ClampAngle builds on GetContainedAngle,
 * and ReportMissingMethod serves the CallGenericMethod template in the header.
 */
#include "core/utilities/KHelper.h"

#include "core/logging/PavroDebugger.h"
#include "engine/device/Clipboard.h"
#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "engine/storage/Store.h"
#include "engine/text/Format.h"

#include <any>

namespace PavroKit {

namespace {

void LogError(std::string_view message, const Engine::Object* context = nullptr) {
    PavroDebugger::Log("KHelper", message, LogType::Error, context);
}

}

std::vector<int> KHelper::RandomizeWithoutRepeat(int minNumber, int maxNumber, int outputCount) {
    // A maximum at or below the minimum gives an empty pool; without the lower bound of 0, a
    // negative count would turn into a huge size.
    std::vector<int> pool(std::max(maxNumber - minNumber, 0));
    std::iota(pool.begin(), pool.end(), minNumber);
    // Asking for too many is logged but not refused: the loop below then returns the whole pool in
    // random order.
    if (outputCount > std::ssize(pool))
        LogError(fmt::format("Can't pick {} distinct numbers out of {}.", outputCount, pool.size()));

    std::vector<int> picks;
    while (!pool.empty() && (outputCount == 0 || std::ssize(picks) < outputCount)) {
        const auto pick = pool.begin() + Engine::Random::Index(pool.size());
        picks.push_back(*pick);
        // Erasing the pick is what rules out repeats. From 1 to 4 the pool is 1, 2, 3, and once 2
        // is drawn only 1 and 3 remain.
        pool.erase(pick);
    }
    return picks;
}

std::vector<int> KHelper::ConverStringToIntList(std::string_view text, std::string_view separator) {
    std::vector<int> numbers;
    // An empty separator would be found at position 0 each time round, so the text is then read as
    // one single number.
    while (!separator.empty() && text.find(separator) != std::string_view::npos) {
        const std::string_view part = text.substr(0, text.find(separator));
        if (const auto number = Engine::Format::ParseInt(part))
            numbers.push_back(*number);
        else
            LogError(fmt::format("\"{}\" is not a whole number.", part));
        text.remove_prefix(part.size() + 1);
    }
    // What follows the last separator is parsed without an error, so a text may end in a
    // separator.
    if (const auto last = Engine::Format::ParseInt(text))
        numbers.push_back(*last);
    return numbers;
}

std::string KHelper::ConvertIntListToString(std::span<const int> numbers, std::string_view separator) {
    return fmt::to_string(fmt::join(numbers, separator));
}

std::string KHelper::NumberToPosition(int number) {
    // The remainder of a negative number is negative too, and would index the suffixes out of
    // bounds.
    if (number < 0)
        return std::to_string(number);

    constexpr std::array suffixes{"th", "st", "nd", "rd"};
    // The tens digit decides first: 112 % 100 is 12, and 12 / 10 is 1, so it gets "th" although it
    // ends in 2. 22 has the tens digit 2 and gets "nd".
    const bool isTeen = number % 100 / 10 == 1;
    const int lastDigit = number % 10;
    return std::to_string(number) + suffixes[isTeen || lastDigit > 3 ? 0 : lastDigit];
}

std::string KHelper::CompactNumberString(float number) {
    // The largest unit must come first, as the first one that fits is used. 2345678 skips B,
    // becomes 234 hundredths of a million, and is written as 2.34M.
    constexpr std::pair<double, std::string_view> units[]{{1e9, "0.##B"}, {1e6, "0.##M"}, {1e3, "0.##K"}};
    for (const auto& [unit, pattern] : units) {
        // One division straight to hundredths is exact; dividing by the unit first would turn 1150 into 1.14K.
        if (number >= unit)
            return Engine::Format::Number(std::floor(number / (unit / 100)) / 100, pattern);
    }
    // Negative numbers also end up here, so they are never shortened.
    return Engine::Format::Number(number, "0.##");
}

// Equal and NotEqual compare exactly, without a tolerance, so results of float arithmetic may
// differ by a rounding error. A relation outside the enum counts as not met.
bool KHelper::IsNumberRelationValid(float lhs, float rhs, NumberRelation relation) {
    switch (relation) {
    case NumberRelation::Equal: return lhs == rhs;
    case NumberRelation::NotEqual: return lhs != rhs;
    case NumberRelation::GreaterThan: return lhs > rhs;
    case NumberRelation::LessThan: return lhs < rhs;
    case NumberRelation::GreaterThanOrEqual: return lhs >= rhs;
    case NumberRelation::LessThanOrEqual: return lhs <= rhs;
    }
    return false;
}

// The number is always the left operand, and Set ignores it. Dividing by 0 is not caught and gives
// an infinity or NaN. An operation outside the enum leaves the number as it is.
float KHelper::PerformOperationOnNumber(float number, float operationValue, NumberOperation operation) {
    switch (operation) {
    case NumberOperation::Add: return number + operationValue;
    case NumberOperation::Subtract: return number - operationValue;
    case NumberOperation::Multiply: return number * operationValue;
    case NumberOperation::Divide: return number / operationValue;
    case NumberOperation::Set: return operationValue;
    }
    return number;
}

float KHelper::GetContainedAngle(float angle, bool) {
    return std::fmod(angle, 360.f);
}

// Whole turns go first, so 370 between 0 and 90 gives 10 and not 90.
float KHelper::ClampAngle(float angle, float minAngle, float maxAngle) {
    return Math::Clamp(GetContainedAngle(angle), minAngle, maxAngle);
}

// Projects v onto the line, so a point beside it counts as well: with a at 0, b at (10, 0, 0) and
// v at (5, 3, 0) it is 50 / 100 = 0.5. The points a and b must differ, or the division is by 0.
float KHelper::InverseLerpVector3(Vec3 a, Vec3 b, Vec3 v) {
    return Math::Dot(v - a, b - a) / Math::SqrLength(b - a);
}

KHelper::Tangents KHelper::TangentPointsToCircle(Vec2 circlePosition, float circleRadius, Vec2 point) {
    const Vec2 toCircle = circlePosition - point;
    const float distance = Math::Length(toCircle);
    // Inside the circle the ratio below would exceed 1, for which asin has no result. A point
    // exactly on the circle passes, and both tangent points then fall on it.
    if (circleRadius > distance)
        return {};

    // The radius meets the tangent at a right angle, so its ratio to the distance is the sine of
    // the angle between the tangent and the line to the centre. From (0, 0), a circle at (5, 0)
    // with radius 3 gives 0.6, and the points (3.2, -2.4) and (3.2, 2.4).
    const float spread = std::asin(circleRadius / distance);
    const float heading = std::atan2(toCircle.y, toCircle.x);
    const auto rightOf = [&](float angle) { return Vec2(std::sin(angle), -std::cos(angle)) * circleRadius; };
    return {circlePosition + rightOf(heading - spread), circlePosition - rightOf(heading + spread), true};
}

void KHelper::FillDictionaryWithHierarchy(const Ref<SceneObject>& root,
                                          std::unordered_map<std::string, Ref<SceneObject>>& dictToFill) {
    // The map may already hold entries, and these count as repeats too. The children of an object
    // with a repeated name are still entered.
    if (!dictToFill.try_emplace(root->Name(), root).second)
        LogError(fmt::format("The name \"{}\" is used twice in one hierarchy.", root->Name()), root.Get());
    for (const Ref<SceneObject>& child : root->Children())
        FillDictionaryWithHierarchy(child, dictToFill);
}

std::string KHelper::GetNiceTypeName(const std::type_info& type) {
    if (type == typeid(std::any))
        return "System Object";
    if (type == typeid(std::string))
        return "String";

    constexpr std::pair<std::string_view, std::string_view> niceNames[]{
        {"float", "Float"},
        {"int", "Int"},
        {"PavroKit::PavroActor", "Pavro Actor"},
        {"PavroKit::PavroAdvancedFloat", "Pavro Advanced Float"},
        {"Engine::Object", "Engine Object"},
    };
    const std::string name = Engine::NameOf(type);
    for (const auto& [fullName, niceName] : niceNames)
        if (name == fullName)
            return std::string(niceName);

    // The template arguments must go before the namespace, as they can contain colons themselves:
    // "A::List<B::Item>" becomes "A::List" and then "List". A name without a colon stays whole,
    // because npos + 1 is 0.
    const std::string plainName = name.substr(0, name.find('<'));
    return plainName.substr(plainName.rfind(':') + 1);
}

void KHelper::ReportMissingMethod(const Engine::Type& methodHolder, std::string_view methodName) {
    LogError(fmt::format("{} has no generic method \"{}\".", methodHolder.Name(), methodName));
}

void KHelper::CopyToClipboard(std::string_view text) {
    Engine::Clipboard::Copy(text);
}

bool KHelper::IsTablet() {
    // Pixels divided by dots per inch give the sides in inches. 2048 by 1536 at 264 is about 7.8
    // by 5.8, a diagonal of 9.7, and so a tablet.
    return Math::Length(Engine::Screen::Size() / Engine::Screen::Dpi()) > 6.5f;
}

std::string KHelper::GetDeviceId(bool dontUseSaved) {
    constexpr std::string_view cacheKey = "PAVRO_KIT_KHELPER_DEVICE_ID";
    using Engine::Store;

    // Passing dontUseSaved also replaces the stored id, so later calls return the new one. With a
    // different key, ids stored so far would no longer be found.
    if (dontUseSaved || !Store::Has(cacheKey))
        Store::SetString(cacheKey, Engine::Device::Identifier());
    return Store::GetString(cacheKey);
}

}
