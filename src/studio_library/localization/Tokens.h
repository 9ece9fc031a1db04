#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Larkspire::Utilities::Localization {

class IToken;
using Tokens = std::span<const IToken* const>;

// A key (the exact text it replaces, such as "[module]") and its content.
class IToken {
public:
    virtual ~IToken() = default;
    virtual const std::string& Key() const = 0;
    // The token's text; the caller's tokens are passed on so nested tokens resolve.
    virtual std::string Localize(Tokens tokens) const = 0;
};

class Token : public IToken {};

class ImmutableToken : public Token {
public:
    ImmutableToken() = default;
    ImmutableToken(std::string key, std::string content)
        : key(std::move(key)), content(std::move(content)) {}
    const std::string& Key() const override { return key; }
    std::string Localize(Tokens) const override { return content; }

    std::string key;
    std::string content;
};

// Replaces every occurrence of `from` in `text`.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to);

}  // namespace Larkspire::Utilities::Localization
