/*
 * Turns one ImportedEntry into the book's MappedEntry. The group path is upper-cased, with a
 * default for an empty path. The notes, the custom fields and any addresses the web list cannot
 * take are joined into one comment, with lines separated by CR LF. A usable http(s) address or
 * bare host goes to the web list, without repeats. A user name shaped like a mail address also
 * goes to the mail list. The account name falls back from the title to the host, then to the user
 * name, then to the untitled text.
 */
#include "ImportMapping.h"

#include "core/WebAddressCheck.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

const QString LineBreak = QStringLiteral("\r\n");

// An address for the web list, or none when the list cannot take it: an
// http(s) address keeps its text with the scheme in lower case, a bare
// host gets "http://"; any other scheme (ftp, ssh, an app's) cannot go there.
std::optional<QString> webAddress(const QString& source)
{
    const QString url = source.trimmed();
    // This is the URL scheme syntax: a letter, then letters, digits, "+", "." or "-", then a
    // colon.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    const QRegularExpressionMatch match = scheme.match(url);
    if (!match.hasMatch())
        return url.contains(u' ') || url.isEmpty() ? std::nullopt
                                                   : std::optional<QString>(QString(QStringLiteral("http://") + url));
    const QString name = match.captured(1).toLower();
    // "host:8080/path" has no scheme, only a port.
    if (name != u"http" && name != u"https") {
        const bool port = url.size() > match.capturedEnd() && url[match.capturedEnd()].isDigit();
        if (port)
            return QStringLiteral("http://") + url;
        return std::nullopt;
    }
    QString address = name + url.sliced(match.capturedEnd() - 1);
    if (!WebAddressCheck::passes(address))
        return std::nullopt;
    return address;
}

QString hostOf(const QString& url)
{
    // fromUserInput turns "example.com/login" into host "example.com". An invalid URL gives an
    // empty host.
    const QUrl parsed = QUrl::fromUserInput(url.trimmed());
    return parsed.isValid() ? parsed.host() : QString();
}

void appendLine(QString& comment, const QString& line)
{
    if (!comment.isEmpty())
        comment += LineBreak;
    comment += line;
}

QString withCrLf(const QString& text)
{
    // Every break is first made a single LF, so an existing CR LF is not doubled. "a\r\nb\rc"
    // becomes "a\r\nb\r\nc".
    QString out = text;
    out.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    return out.replace(QLatin1String("\n"), LineBreak);
}

} // namespace

namespace ImportMapping {

bool isMailAddress(const QString& text)
{
    static const QRegularExpression mail(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    return mail.match(text).hasMatch();
}

QString groupName(const QString& path, const QString& defaultGroup)
{
    // A path that is not blank is kept untrimmed. "Email/Work" becomes "EMAIL/WORK".
    return (path.trimmed().isEmpty() ? defaultGroup : path).toUpper();
}

MappedEntry map(const ImportedEntry& entry, const QString& defaultGroup, const QString& untitled)
{
    MappedEntry mapped;
    mapped.group = groupName(entry.group, defaultGroup);
    mapped.logined = entry.username;
    mapped.password = entry.password;
    mapped.kommentariy = withCrLf(entry.notes);
    for (const auto& [name, value] : entry.fields)
        appendLine(mapped.kommentariy, withCrLf(name.isEmpty() ? value : name + QStringLiteral(": ") + value));
    // Blank URLs are skipped. An address the web list refuses becomes a "URL: " line after the
    // field lines.
    for (const QString& url : entry.urls) {
        if (url.trimmed().isEmpty())
            continue;
        if (const std::optional<QString> address = webAddress(url)) {
            if (!mapped.webAddresses.contains(*address))
                mapped.webAddresses.append(*address);
        } else {
            appendLine(mapped.kommentariy, QStringLiteral("URL: ") + withCrLf(url));
        }
    }
    if (isMailAddress(entry.username.trimmed()))
        mapped.mailAddresses.append(entry.username.trimmed());

    // Each fallback is tested on trimmed text, but the value kept is the untrimmed one.
    mapped.akkaunt = entry.title;
    if (mapped.akkaunt.trimmed().isEmpty() && !entry.urls.isEmpty())
        mapped.akkaunt = hostOf(entry.urls.first());
    if (mapped.akkaunt.trimmed().isEmpty())
        mapped.akkaunt = entry.username;
    if (mapped.akkaunt.trimmed().isEmpty())
        mapped.akkaunt = untitled;
    return mapped;
}

} // namespace ImportMapping
