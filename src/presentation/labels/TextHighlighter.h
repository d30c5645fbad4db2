#pragma once

#include "core/settings/SettingsModule.h"
#include "core/variables/PavroVariable.h"

namespace PavroKit {

/// The texts, usually colour tags, that go around good and bad values. They are fixed at start-up.
class TextHighlighter {
public:
    /// Start-up hook, after code load.
    static void Initialize();

    static bool HasPositivePrefix();
    static bool HasPositivePostfix();
    static bool HasNegativePrefix();
    static bool HasNegativePostfix();
    static const std::string& PositivePrefix();
    static const std::string& PositivePostfix();
    static const std::string& NegativePrefix();
    static const std::string& NegativePostfix();
};

class TextHighlighterSettings final : public SettingsModule {
    ENGINE_TYPE(TextHighlighterSettings, SettingsModule);

public:
    std::string_view Name() const override { return "UI/Text Highlighter"; }
    std::string_view Description() const override { return "Handle how text should be higlighted in the game."; }

    bool enablePositivePrefix = false;
    PavroString positivePrefix;
    bool enablePositivePostfix = false;
    PavroString positivePostfix;
    bool enableNegativePrefix = false;
    PavroString negativePrefix;
    bool enableNegativePostfix = false;
    PavroString negativePostfix;
};

}
