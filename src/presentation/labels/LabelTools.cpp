#include "presentation/labels/LabelTools.h"

#include "core/utilities/Extentions.h"
#include "engine/text/Label.h"

namespace PavroKit {

using Engine::Label;

ENGINE_DESCRIBE(LabelTextLinker) {
    ENGINE_FIELD(main);
}

void LabelTextLinker::OnEnabled() {
    myTM = GetComponent<Label>();
    if (main && myTM)
        Label::OnAnyTextChanged().Add(this, &LabelTextLinker::OnTextChanged);
}

void LabelTextLinker::OnDisabled() {
    Label::OnAnyTextChanged().Remove(this);
}

void LabelTextLinker::OnTextChanged(const Ref<Label>& label) {
    if (label == main)
        StartRoutine(CopyAtEndOfFrame());
}

Routine LabelTextLinker::CopyAtEndOfFrame() {
    co_await Engine::EndOfFrame();
    if (main && myTM)
        myTM->SetText(main->Text());
}

ENGINE_DESCRIBE(UITextCopier) {
    ENGINE_FIELD(text);
    ENGINE_METHOD(CopyToClipboard);
}

void UITextCopier::CopyToClipboard() {
    StringExtentions::CopyToClipboard(text->Text());
}

ENGINE_DESCRIBE(TextIndentLevels::Indent) {
    ENGINE_FIELD(DescentLevel);
    ENGINE_FIELD(IndentLevel);
}

ENGINE_DESCRIBE(TextIndentLevels) {
    ENGINE_FIELD(indentLevels);
    ENGINE_FIELD(tmproTXT);
    ENGINE_FIELD(myRT);
}

void TextIndentLevels::AdaptTextToIndentLevels(std::string_view message) {
    tmproTXT->SetAutoSize(true);
    tmproTXT->SetWrap(true);
    tmproTXT->SetText(message);
    tmproTXT->SetAutoSize(false);

    const std::string_view source = tmproTXT->Text();
    const Engine::TextLayout& layout = tmproTXT->Arrangement();
    const auto [bottomLeft, topLeft, topRight, bottomRight] = myRT->WorldCorners();
    const float height = Math::Distance(topLeft, bottomLeft);

    std::string indented;
    std::size_t copied = 0;
    for (const auto& line : layout.Lines()) {
        if (line.characterCount == 0)
            continue;
        const auto& first = layout.Characters()[line.firstCharacter];
        const Vec3 lineStart = tmproTXT->Owner()->TransformPoint(Vec3(first.box.Min(), 0));
        const float indent = IndentAt(Math::Distance(topLeft, lineStart) / height);

        indented += source.substr(copied, first.sourceOffset - copied);
        copied = first.sourceOffset;
        if (line.firstCharacter > 0 && layout.Characters()[line.firstCharacter - 1].code != '\n')
            indented += '\n';
        fmt::format_to(std::back_inserter(indented), "<pos={}%>", Math::RoundToInt(indent * 100));
    }
    indented += source.substr(copied);

    tmproTXT->SetWrap(false);
    tmproTXT->SetText(indented);
}

float TextIndentLevels::IndentAt(float descent) const {
    float indent = 0;
    for (std::size_t i = 0; i < indentLevels.size(); ++i) {
        const Indent& level = indentLevels[i];
        const Indent& next = indentLevels[std::min(i + 1, indentLevels.size() - 1)];
        if (descent >= level.DescentLevel)
            indent = Math::Lerp(level.IndentLevel, next.IndentLevel,
                                Math::InverseLerp(level.DescentLevel, next.DescentLevel, descent));
    }
    return indent;
}

}
