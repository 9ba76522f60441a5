/*
 * Builds the texts an import shows: the failure message, the preview, the mapping's default names,
 * the log lines and the stored confirmation. Each function looks up catalogue numbers through the
 * caller's Lookup and joins the results with CR LF, showing paths in native separators. No state
 * is kept between calls.
 */
#include "ImportTexts.h"

#include <QDir>

namespace {

// The failure messages sit on consecutive catalogue numbers from here, in the order of
// ImportFailure after None: Unreadable is this number, Damaged is +5, Encrypted is +11.
constexpr int FirstFailureMessage = 416;
const QString LineBreak = QStringLiteral("\r\n");
// The preview names this many new groups and counts the rest.
constexpr qsizetype NamedNewGroups = 10;

// Maps a failure onto its message number by its offset from FirstFailureMessage.
int failureMessage(ImportFailure failure)
{
    switch (failure) {
    case ImportFailure::Unreadable: return FirstFailureMessage;
    case ImportFailure::Empty: return FirstFailureMessage + 1;
    case ImportFailure::TooLarge: return FirstFailureMessage + 2;
    case ImportFailure::UnknownFormat: return FirstFailureMessage + 3;
    case ImportFailure::Encoding: return FirstFailureMessage + 4;
    case ImportFailure::Damaged: return FirstFailureMessage + 5;
    case ImportFailure::Truncated: return FirstFailureMessage + 6;
    case ImportFailure::Hostile: return FirstFailureMessage + 7;
    case ImportFailure::TooDeep: return FirstFailureMessage + 8;
    case ImportFailure::ValueTooLong: return FirstFailureMessage + 9;
    case ImportFailure::TooManyEntries: return FirstFailureMessage + 10;
    case ImportFailure::Encrypted: return FirstFailureMessage + 11;
    // None has no message of its own; it falls through to the Damaged text below, as does any
    // value the switch does not name.
    case ImportFailure::None: break;
    }
    return FirstFailureMessage + 5;
}

} // namespace

namespace ImportTexts {

QString failure(const Lookup& text, const ImportRead& read, const QString& path)
{
    // The message is the reason, then the file on the next line, then the line number on a third
    // line when it is known.
    QString message = text(failureMessage(read.failure)) + LineBreak + QDir::toNativeSeparators(path);
    // A line of 0 means unknown and adds nothing; a line of 12 adds the LinePrefix text followed
    // by "12".
    if (read.line > 0)
        message += LineBreak + text(LinePrefix) + QString::number(read.line);
    return message;
}

QString preview(const Lookup& text, ImportReader::Format format, const QString& path, const ImportPlan& plan)
{
    const ImportPlan::Counts& c = plan.counts();
    // Each count line is its caption, a colon and a space, then the value.
    const auto line = [&text](int number, const QString& value) -> QString {
        return text(number) + QStringLiteral(": ") + value;
    };
    QStringList lines{text(PreviewTitle), line(FormatLine, ImportReader::formatName(format)),
                      text(LogFile) + QDir::toNativeSeparators(path)};
    // The figure comes from the counts and the names from the plan's list. With 12 new groups this
    // gives "12 (first ten names, …)"; with exactly 10 it gives no ellipsis.
    QString newGroups = QString::number(c.newGroups);
    if (!plan.newGroups().isEmpty()) {
        QStringList names = plan.newGroups().mid(0, NamedNewGroups);
        if (plan.newGroups().size() > NamedNewGroups)
            names << QStringLiteral("…");
        newGroups += QStringLiteral(" (") + names.join(QStringLiteral(", ")) + u')';
    }
    lines << line(EntriesFoundLine, QString::number(c.entriesFound))
          << line(GroupsFoundLine, QString::number(c.groupsFound))
          << line(DuplicatesLine, QString::number(c.duplicates)) << line(NewGroupsLine, newGroups)
          << line(EntriesAddedLine, QString::number(c.entriesAdded))
          << line(AttachmentsLine, QString::number(c.attachments)) << line(HistoryLine, QString::number(c.historyItems))
          << line(IconsLine, QString::number(c.icons)) << line(WeakPasswordsLine, QString::number(c.weakPasswords));
    return lines.join(LineBreak);
}

ImportPlan::Texts mappingTexts(const Lookup& text)
{
    return {text(DefaultGroup), text(Untitled)};
}

QStringList logLines(const Lookup& text, const QString& path, const ImportPlan::Counts& counts)
{
    // Each arg fills the lowest-numbered placeholder left, so the LogCounts text takes entries
    // added as %1 and new groups as %2.
    return {text(LogTitle), text(LogFile) + QDir::toNativeSeparators(path),
            text(LogCounts).arg(counts.entriesAdded).arg(counts.newGroups)};
}

QString storedText(const Lookup& text, const ImportPlan::Counts& counts)
{
    // The Stored text takes entries added as %1, new groups as %2 and duplicates as %3.
    return text(Stored).arg(counts.entriesAdded).arg(counts.newGroups).arg(counts.duplicates);
}

} // namespace ImportTexts
