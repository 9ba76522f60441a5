/*
 * Talks to the user over the standard streams, flushing each write and reading lines byte by byte
 * as UTF-8.
 */
#include "Terminal.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <string>

void StandardTerminal::print(const QString& text)
{
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

void StandardTerminal::printError(const QString& text)
{
    std::fputs(text.toUtf8().constData(), stderr);
    std::fflush(stderr);
}

std::optional<QString> StandardTerminal::readLine()
{
    std::string line;
    int c = 0;
    while ((c = std::fgetc(stdin)) != EOF && c != '\n')
        line += char(c);
    // A last line without a break is still returned; only end of input with nothing read gives
    // none.
    if (c == EOF && line.empty())
        return std::nullopt;
    QString text = QString::fromUtf8(line.data(), qsizetype(line.size()));
    // Drops the carriage return of input with Windows line ends.
    if (text.endsWith(u'\r'))
        text.chop(1);
    return text;
}

std::optional<QString> StandardTerminal::readSecretLine()
{
    termios saved{};
    const bool terminal = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios silent = saved;
        silent.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    }
    std::optional<QString> line = readLine();
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        // The user's Enter was not echoed, so the line break is written here.
        std::fputs("\n", stderr);
    }
    return line;
}
