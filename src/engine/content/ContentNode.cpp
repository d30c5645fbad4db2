/*
 * Turns YAML text into a tree of `ContentNode` values that remember their file and line. `Parse`
 * runs the YAML parser over the first document, and the handler takes its events: a scalar, null
 * or alias is added at once, while a list or mapping waits on the `open` stack until its end event
 * and then joins its parent. What is added while nothing is open is the document itself. A YAML
 * exception leaves `Parse` as a `ContentError`.
 */
#include "engine/content/ContentNode.h"

#include "engine/loop/Log.h"

#include <charconv>
#include <sstream>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/parser.h>

namespace Engine {

/// Builds the nodes of one file from the YAML parser's events.
class ContentParser final : public YAML::EventHandler {
public:
    explicit ContentParser(const std::string& fileName) : file(std::make_shared<const std::string>(fileName)) {
        document.file = file;
        document.line = 1;
    }

    ContentNode TakeDocument() { return std::move(document); }

    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}

    void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        Add(Make(Shape::Nothing, mark, {}), anchor, nodeCount);
    }

    // An anchored container is stored only when it closes, so an alias inside it finds nothing and
    // throws, which keeps the tree free of cycles. The whole anchored subtree is copied, so its
    // size is counted first.
    void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        const auto found = anchored.find(anchor);
        if (found == anchored.end())
            throw YAML::ParserException(mark, "an alias cannot stand inside its own anchor");
        Count(mark, found->second.size);
        Add(found->second.node, YAML::NullAnchor, 0);
    }

    void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                  const std::string& value) override {
        ContentNode node = Make(Shape::Scalar, mark, tag);
        node.text = value;
        // yaml-cpp tags a quoted scalar with a lone "!", which gives an empty kind, so a written
        // "" stays an empty scalar.
        if (value.empty() && !node.kind.empty())
            node.shape = Shape::Mapping; // A bare kind is that kind with no fields.
        Add(std::move(node), anchor, nodeCount);
    }

    void OnSequenceStart(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                         YAML::EmitterStyle::value) override {
        Open(Shape::List, mark, tag, anchor);
    }
    void OnSequenceEnd() override { Close(); }

    void OnMapStart(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                    YAML::EmitterStyle::value) override {
        Open(Shape::Mapping, mark, tag, anchor);
    }
    void OnMapEnd() override { Close(); }

private:
    using Shape = ContentNode::Shape;

    // Aliases multiply, and readers recurse: both need an end.
    static constexpr std::size_t mostNodes = 200'000;
    static constexpr std::size_t deepestNesting = 100;

    // A list or mapping still being read. `key` holds a mapping's key until its value arrives, and
    // `nodesBefore` is the node count at its start.
    struct Container {
        ContentNode node;
        YAML::anchor_t anchor;
        std::size_t nodesBefore;
        std::optional<ContentNode> key;
    };
    struct Anchored {
        ContentNode node;
        std::size_t size;
    };

    // Runs where a container opens or an alias is copied. Other nodes only raise the count, in
    // `Add`, and meet the limit at the next such check.
    void Count(const YAML::Mark& mark, std::size_t nodes) {
        nodeCount += nodes;
        if (nodeCount > mostNodes || open.size() > deepestNesting)
            throw YAML::ParserException(mark, "the file is too large or too deeply nested");
    }

    ContentNode Make(Shape shape, const YAML::Mark& mark, const std::string& tag) {
        ContentNode node;
        node.shape = shape;
        node.file = file;
        node.line = mark.line + 1;
        if (tag.starts_with('!'))
            node.kind = tag.substr(1);
        return node;
    }

    void Open(Shape shape, const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor) {
        Count(mark, 0);
        open.push_back({Make(shape, mark, tag), anchor, nodeCount});
    }

    void Close() {
        Container closed = std::move(open.back());
        open.pop_back();
        Add(std::move(closed.node), closed.anchor, closed.nodesBefore);
    }

    // A container opened at count 10 that holds two scalars closes at 12 and is itself the 13th,
    // so its anchored size is 3.
    void Add(ContentNode node, YAML::anchor_t anchor, std::size_t nodesBefore) {
        ++nodeCount;
        // Stored before a mapping gives the node its key, so an alias does not bring along the key
        // of the anchored value.
        if (anchor != YAML::NullAnchor)
            anchored[anchor] = {node, nodeCount - nodesBefore};

        if (open.empty())
            document = std::move(node);
        else if (open.back().node.IsList())
            open.back().node.entries.push_back(std::move(node));
        else
            AddToMapping(open.back(), std::move(node));
    }

    // Keys and values arrive by turns through the same events: a node met while no key waits is
    // the key of the next one.
    static void AddToMapping(Container& mapping, ContentNode node) {
        if (!mapping.key) {
            mapping.key = std::move(node);
            return;
        }
        node.key = std::move(mapping.key->text);
        // Errors then point at the line of the key, even where the value begins further down. Of
        // repeated keys the first one stays.
        node.line = mapping.key->line;
        mapping.key.reset();
        if (mapping.node.Find(node.key))
            Log::Error(fmt::format("{}: {}: the key is repeated", node.Place(), node.key));
        else
            mapping.node.entries.push_back(std::move(node));
    }

    std::shared_ptr<const std::string> file;
    ContentNode document;
    std::vector<Container> open;
    std::map<YAML::anchor_t, Anchored> anchored;
    std::size_t nodeCount = 0;
};

ContentNode ContentNode::Parse(std::string_view text, const std::string& file) {
    std::istringstream stream{std::string(text)};
    ContentParser handler(file);
    try {
        YAML::Parser(stream).HandleNextDocument(handler);
    } catch (const YAML::Exception& error) {
        throw ContentError(fmt::format("{}:{}: malformed YAML: {}", file, error.mark.line + 1, error.msg));
    }
    return handler.TakeDocument();
}

// The whole text must be the number: "1e3" gives 1000, while "12px" and an empty text give
// nothing. Infinity passes, so callers need their own bounds.
std::optional<double> ContentNode::Number() const {
    double number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (!IsScalar() || error != std::errc() || stop != end || std::isnan(number))
        return std::nullopt;
    return number;
}

// The result points into this node's own entries and lives no longer than they do. List entries
// have empty keys, hence the test for a mapping.
const ContentNode* ContentNode::Find(std::string_view entryKey) const {
    const auto found = std::ranges::find(entries, entryKey, &ContentNode::key);
    return IsMapping() && found != entries.end() ? &*found : nullptr;
}

std::string ContentNode::Place() const {
    return fmt::format("{}:{}", file ? *file : "", line);
}

}
