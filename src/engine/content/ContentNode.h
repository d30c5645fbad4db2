#pragma once

namespace Engine {

/// One value of a parsed content file, with the place it came from.
class ContentNode {
public:
    enum class Shape { Nothing, Scalar, List, Mapping };

    /// Throws `ContentError` for malformed text.
    static ContentNode Parse(std::string_view text, const std::string& file);

    bool IsNothing() const { return shape == Shape::Nothing; }
    bool IsScalar() const { return shape == Shape::Scalar; }
    bool IsList() const { return shape == Shape::List; }
    bool IsMapping() const { return shape == Shape::Mapping; }

    /// The text of a scalar.
    const std::string& Text() const { return text; }
    /// The scalar as a number, when it is one.
    std::optional<double> Number() const;
    /// The kind written before the value ("!Engine::Camera" gives "Engine::Camera"); empty without one.
    const std::string& Kind() const { return kind; }
    /// Its key, when it is an entry of a mapping.
    const std::string& Key() const { return key; }
    /// The entries of a list or a mapping, in the order of the file.
    std::span<const ContentNode> Entries() const { return entries; }
    const ContentNode* Find(std::string_view entryKey) const;

    /// "enemies/Grunt.template.yaml:12".
    std::string Place() const;

private:
    friend class ContentParser;

    Shape shape = Shape::Nothing;
    std::string text;
    std::string kind;
    std::string key;
    std::vector<ContentNode> entries;
    std::shared_ptr<const std::string> file;
    int line = 0;
};

/// A content file or folder that cannot be used at all. The message names it.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}
