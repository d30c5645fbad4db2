#include "presentation/labels/TextHighlighter.h"

#include "core/settings/PavroSettings.h"

namespace PavroKit {

namespace {

struct Affix {
    bool enabled = false;
    std::string text;
};

struct State {
    Affix positivePrefix;
    Affix positivePostfix;
    Affix negativePrefix;
    Affix negativePostfix;
};

}

void TextHighlighter::Initialize() {
    const auto settings = PavroSettings::GetSettings<TextHighlighterSettings>();
    if (!settings)
        return;

    auto& state = Engine::Global<State>();
    state.positivePrefix = {settings->enablePositivePrefix, settings->positivePrefix.Value()};
    state.positivePostfix = {settings->enablePositivePostfix, settings->positivePostfix.Value()};
    state.negativePrefix = {settings->enableNegativePrefix, settings->negativePrefix.Value()};
    state.negativePostfix = {settings->enableNegativePostfix, settings->negativePostfix.Value()};
}

bool TextHighlighter::HasPositivePrefix() {
    return Engine::Global<State>().positivePrefix.enabled;
}

bool TextHighlighter::HasPositivePostfix() {
    return Engine::Global<State>().positivePostfix.enabled;
}

bool TextHighlighter::HasNegativePrefix() {
    return Engine::Global<State>().negativePrefix.enabled;
}

bool TextHighlighter::HasNegativePostfix() {
    return Engine::Global<State>().negativePostfix.enabled;
}

const std::string& TextHighlighter::PositivePrefix() {
    return Engine::Global<State>().positivePrefix.text;
}

const std::string& TextHighlighter::PositivePostfix() {
    return Engine::Global<State>().positivePostfix.text;
}

const std::string& TextHighlighter::NegativePrefix() {
    return Engine::Global<State>().negativePrefix.text;
}

const std::string& TextHighlighter::NegativePostfix() {
    return Engine::Global<State>().negativePostfix.text;
}

ENGINE_DESCRIBE(TextHighlighterSettings) {
    ENGINE_FIELD(enablePositivePrefix);
    ENGINE_FIELD(positivePrefix);
    ENGINE_FIELD(enablePositivePostfix);
    ENGINE_FIELD(positivePostfix);
    ENGINE_FIELD(enableNegativePrefix);
    ENGINE_FIELD(negativePrefix);
    ENGINE_FIELD(enableNegativePostfix);
    ENGINE_FIELD(negativePostfix);
}

}
