// Small components that work on a label's text.
#pragma once

#include "core/Core.h"

namespace Engine {
class Label;
class Rect;
}

namespace PavroKit {

/// Keeps the text of the label on its object equal to that of another, as of the end of each frame.
class LabelTextLinker final : public Component {
    ENGINE_TYPE(LabelTextLinker, Component);

    void OnEnabled() override;
    void OnDisabled() override;

    void OnTextChanged(const Ref<Engine::Label>& label);
    Routine CopyAtEndOfFrame();

    Ref<Engine::Label> main;

    Ref<Engine::Label> myTM;
};

/// Puts a label's text on the clipboard.
class UITextCopier final : public Component {
    ENGINE_TYPE(UITextCopier, Component);

public:
    void CopyToClipboard();

private:
    Ref<Engine::Label> text;
};

/// Fits a message into a shaped area, by starting each line further in or out according to how far down it begins.
class TextIndentLevels final : public Component {
    ENGINE_TYPE(TextIndentLevels, Component);

public:
    /// At that fraction of the area's height, lines start at this fraction of the label's width.
    struct Indent {
        ENGINE_RECORD(Indent);

        float DescentLevel = 0;
        float IndentLevel = 0;
    };

    void AdaptTextToIndentLevels(std::string_view message);

private:
    float IndentAt(float descent) const;

    /// By rising descent.
    std::vector<Indent> indentLevels;
    Ref<Engine::Label> tmproTXT;
    Ref<Engine::Rect> myRT;
};

}
