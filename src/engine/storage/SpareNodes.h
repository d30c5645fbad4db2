#pragma once

namespace Engine {

/// A node for `key` out of `spare`, the nodes of a sorted set or map of texts that were let go of, so that a key that
/// comes again costs no allocation: the key's own node, whose room fits it, or else any, whose key is written over.
/// Empty when `spare` is.
template <class Tree>
typename Tree::node_type TakeSpareNode(Tree& spare, std::string_view key) {
    if (const auto own = spare.find(key); own != spare.end())
        return spare.extract(own);
    if (spare.empty())
        return {};
    typename Tree::node_type node = spare.extract(spare.begin());
    if constexpr (requires { node.key(); })
        node.key().assign(key);
    else
        node.value().assign(key);
    return node;
}

}
