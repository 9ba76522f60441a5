#pragma once

#include <QString>

#include <optional>

// The terminal a command-line run talks through, so that tests can script it.
class Terminal
{
public:
    virtual ~Terminal() = default;
    virtual void print(const QString& text) = 0;
    virtual void printError(const QString& text) = 0;
    // One line typed by the user, without its line break; none at the end of input.
    virtual std::optional<QString> readLine() = 0;
    // A line typed without being shown (a password); none at the end of input.
    virtual std::optional<QString> readSecretLine() = 0;
};

// Standard input, output and error; a secret is read with echo turned off
// when standard input is a terminal.
class StandardTerminal final : public Terminal
{
public:
    void print(const QString& text) override;
    void printError(const QString& text) override;
    std::optional<QString> readLine() override;
    std::optional<QString> readSecretLine() override;
};
