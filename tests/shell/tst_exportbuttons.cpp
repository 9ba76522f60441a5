/*
 * Qt Test cases for the save group on the general settings page: the XLS, HTML, Unicode text and
 * RTF export buttons, the print button, and the BookPrintout layout that printing uses. Window
 * tests start the program through startProgram with a small sample book. FakeDialogs in the
 * program folder hands out queued file names and answers, and records each file question, message
 * box and print preview, so the tests check both what was asked and what was written. init makes a
 * new temporary output directory for each test and data row, and cleanup destroys the window
 * before its folder. The last two tests lay out an ExportTable on a small QImage device without
 * any window.
 */
#include "TestSupport.h"
#include "WriteFault.h"

#include "app/THome.h"
#include "core/MessageCatalogue.h"
#include "core/SafeFile.h"
#include "export/BookPrintout.h"
#include "passbook/PassPage.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using Kind = Dialogs::Kind;

namespace {

// Two groups; the NULL login and the mixed-case accounts test the order and the blanks.
const char* const SampleBook =
    "INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('ПОЧТА', 4), ('BANKS', 150);"
    "INSERT INTO Pass (Svyz_Gruppa, Akkaunt, Logined, Password, Kommentariy, Clock, Data) VALUES "
    "(1, 'яндекс', 'ivan', 'пароль1', '', '10:00:00', '01.02.2026'),"
    "(2, 'beta', NULL, 'b<p>', '', '10:00:00', '01.02.2026'),"
    "(1, 'Alpha', 'al', 'tab\there', '', '10:00:00', '01.02.2026');";

// The Unicode export as lines of cells.
QList<QStringList> textRows(const QString& path)
{
    // The bytes are taken as UTF-16 code units in host order, two bytes each, and an odd trailing
    // byte is dropped. Lines split on CRLF and cells on tab, so a trailing line break would add a
    // final row holding one empty cell.
    const QByteArray bytes = fileBytes(path);
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    QList<QStringList> rows;
    for (const QString& line : text.split(QStringLiteral("\r\n")))
        rows << line.split(u'\t');
    return rows;
}

} // namespace

class TestExportButtons final : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<THome> m_home;
    std::unique_ptr<QTemporaryDir> m_out;

    // The language is optional and is passed on to startProgram; the sample book is loaded through
    // the setup callback, and the general page is then opened for the save buttons.
    void start(std::optional<int> language = std::nullopt)
    {
        QVERIFY(startProgram(m_folder, m_home, language,
                             [](const ProgramFolder& folder) { folder.sql(QString::fromUtf8(SampleBook)); }));
        openGeneralTab();
    }
    template <class T> T* w(const char* name) { return childNamed<T>(m_home.get(), name); }
    FakeDialogs& dialogs() { return m_folder->dialogs; }
    void openGeneralTab()
    {
        w<QAction>("N11")->trigger();
        w<QTabWidget>("NASTROIKA_GLAV")->setCurrentWidget(w<QWidget>("sTabSheet9"));
    }
    QString out(const QString& name) const { return m_out->filePath(name); }
    // The Unicode export of the list as it stands.
    QList<QStringList> exported()
    {
        // The old file is removed so stale output cannot pass, and the path is queued as the
        // answer to the next save question before the Unicode button is clicked.
        const QString path = out(QStringLiteral("list.txt"));
        QFile::remove(path);
        dialogs().saveFiles.push_back(path);
        w<QToolButton>("sSpeedButton126")->click();
        return textRows(path);
    }
    void chooseGroup(const QString& name, int icon) { w<PassPage>("Pass_Page")->chooseGroup(name, icon); }

private slots:
    void init() { m_out = std::make_unique<QTemporaryDir>(); }
    void cleanup()
    {
        m_home.reset();
        m_folder.reset();
    }

    // findChildren returns the buttons in child order, so this checks their layout order. Each
    // button must then carry its catalogue hint as its status tip, an icon and an accessible name.
    void theSaveGroupHoldsItsButtonsInOrder()
    {
        start(1);
        auto* box = w<QGroupBox>("sGroupBox116");
        QCOMPARE(box->title(), message(1, 151));
        QStringList order;
        for (QToolButton* button : box->findChildren<QToolButton*>())
            order << button->objectName();
        QCOMPARE(order, (QStringList{"sSpeedButton4", "sSpeedButton6", "sSpeedButton125", "sSpeedButton126",
                                     "sSpeedButton127", "exportKeePassXcButton", "importButton"}));
        const QList<std::pair<const char*, int>> hints = {{"sSpeedButton4", 154},   {"sSpeedButton6", 153},
                                                          {"sSpeedButton125", 152}, {"sSpeedButton126", 155},
                                                          {"sSpeedButton127", 156}, {"exportKeePassXcButton", 395},
                                                          {"importButton", 394}};
        for (const auto& [name, number] : hints) {
            auto* button = w<QToolButton>(name);
            QCOMPARE(button->statusTip(), message(1, number));
            QVERIFY(!button->icon().isNull());
            QVERIFY(!button->accessibleName().isEmpty());
        }
    }

    // begins is the expected start of each file. For Unicode it is the title "Akkaunt" and a tab
    // as little-endian UTF-16, 8 code units in 16 bytes.
    void eachExportAsksForItsFileAndWritesIt_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("hint");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QByteArray>("begins");
        QTest::newRow("XLS") << "sSpeedButton4" << 154 << "Format Excel (*.xls)"
                             << "xls" << QByteArray::fromHex("09080800000010000000000042000200e304");
        QTest::newRow("HTML") << "sSpeedButton6" << 153 << "Format HTML (*.html)"
                              << "html" << QByteArray("<!DOCTYPE HTML PUBLIC");
        QTest::newRow("Unicode") << "sSpeedButton126" << 155 << "Format Unicode (*.txt)"
                                 << "txt" << QByteArray("A\0k\0k\0a\0u\0n\0t\0\t\0", 16);
        QTest::newRow("RTF") << "sSpeedButton127" << 156 << "Format RTF (*.rtf)"
                             << "rtf" << QByteArray("{\\rtf1");
    }
    // A 100000-byte file already sits at the final name, and the dialog answers "Kelmora" with no
    // extension. The format's extension must be added, the bare name must stay unwritten, and the
    // smaller result shows the old file was replaced and not partly overwritten. The file must be
    // readable and writable only by its owner, and no box or preview may appear.
    void eachExportAsksForItsFileAndWritesIt()
    {
        QFETCH(QString, button);
        QFETCH(int, hint);
        QFETCH(QString, filter);
        QFETCH(QString, extension);
        QFETCH(QByteArray, begins);
        start(1);
        // A typed name without extension gets the format's; an existing file is replaced.
        const QString written = out(QStringLiteral("Kelmora.") + extension);
        {
            QFile old(written);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(QByteArray(100000, 'x'));
        }
        dialogs().saveFiles.push_back(out(QStringLiteral("Kelmora")));
        w<QToolButton>(button.toLatin1().constData())->click();

        QCOMPARE(dialogs().fileQuestions.size(), 1);
        QCOMPARE(dialogs().fileQuestions[0].caption, message(1, hint));
        QCOMPARE(dialogs().fileQuestions[0].suggestedName, QStringLiteral("Kelmora"));
        QCOMPARE(dialogs().fileQuestions[0].filter, filter);
        QVERIFY(!QFile::exists(out(QStringLiteral("Kelmora"))));
        const QByteArray bytes = fileBytes(written);
        QVERIFY2(bytes.startsWith(begins), bytes.left(40).toHex().constData());
        QVERIFY(bytes.size() < 100000);
        QCOMPARE(modeOf(written), QStringLiteral("rw-------"));
        QCOMPARE(dialogs().shown.size(), 0); // no box on success
        QCOMPARE(dialogs().printPreviews, 0);
    }

    // No save names are queued, so each of the four file questions goes unanswered; the output
    // directory must stay empty and no box may appear.
    void cancellingWritesNothing()
    {
        start();
        for (const char* button : {"sSpeedButton4", "sSpeedButton6", "sSpeedButton126", "sSpeedButton127"})
            w<QToolButton>(button)->click();
        QCOMPARE(dialogs().fileQuestions.size(), 4);
        QCOMPARE(QDir(m_out->path()).entryList(QDir::Files), QStringList{});
        QCOMPARE(dialogs().shown.size(), 0);
    }

    // A worksheet holds 65,535 entries under its titles: a longer list is
    // never cut silently. The box names both counts; Cancel writes nothing,
    // OK writes the first 65,535.
    void anXlsOfMoreRowsThanASheetHoldsAsksFirst_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("cancelled") << false;
        QTest::newRow("accepted") << true;
    }
    // The recursive query inserts 65537 accounts, one more than a sheet's 65535 entries plus the
    // title row.
    void anXlsOfMoreRowsThanASheetHoldsAsksFirst()
    {
        QFETCH(bool, accept);
        QVERIFY(startProgram(m_folder, m_home, 1, [](const ProgramFolder& folder) {
            folder.sql(
                QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('MANY', 1);"
                               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 65537) "
                               "INSERT INTO Pass (Svyz_Gruppa, Akkaunt, Logined, Password, Kommentariy, Clock, Data) "
                               "SELECT 1, 'account ' || i, 'login', 'secret', '', '10:00:00', '01.02.2026' FROM n;"));
        }));
        openGeneralTab();
        const QString written = out(QStringLiteral("many.xls"));
        dialogs().saveFiles.push_back(written);
        // The queued answer goes to the warning box, which is expected to name 65537 and 65535
        // through catalogue message 463.
        dialogs().answers.push_back(accept ? Dialogs::Answer::Ok : Dialogs::Answer::Cancel);
        w<QToolButton>("sSpeedButton4")->click();

        QCOMPARE(dialogs().shown.size(), 1);
        QCOMPARE(dialogs().shown[0].kind, Kind::Warning);
        QCOMPARE(dialogs().shown[0].text, message(1, 463).arg(QStringLiteral("65537"), QStringLiteral("65535")));
        QCOMPARE(QFile::exists(written), accept);
        if (!accept)
            return;
        // The last row written is the sheet's last: 65,535 entries under the titles.
        const QByteArray bytes = fileBytes(written);
        // The loop walks the file as records, each a little-endian 16-bit type and 16-bit length
        // followed by that many bytes. For the two record types checked, the first data word is a
        // row number, and the largest one is kept; the length >= 2 test keeps that read inside the
        // record.
        int lastRow = -1;
        for (qsizetype at = 0; at + 4 <= bytes.size();) {
            const auto word = [&](qsizetype i) { return quint16(quint8(bytes[i]) | quint8(bytes[i + 1]) << 8); };
            const quint16 type = word(at);
            const quint16 length = word(at + 2);
            if ((type == 0x0204 || type == 0x0201) && length >= 2)
                lastRow = std::max<int>(lastRow, word(at + 4));
            at += 4 + length;
        }
        QCOMPARE(lastRow, 65535);
    }

    // The list order changes with the sort buttons, the chosen group and the search, and the
    // export is read again after each change to check its rows.
    void theRowsAreTheListAsItStands()
    {
        start();
        const QStringList titles = {"Akkaunt", "Logined", "Password"};
        // All groups in the Russian alphabet (Cyrillic before Latin, letter case ignored); NULL as an
        // empty cell; a tab inside a cell shown as its picture.
        const QStringList alpha = {"Alpha", "al", u"tab\u2409here"_qs};
        const QStringList beta = {"beta", "", "b<p>"};
        const QStringList yandex = {u"яндекс"_qs, "ivan", u"пароль1"_qs};
        // Default order is the Russian alphabet over all groups: яндекс, then Alpha, then beta.
        QCOMPARE(exported(), (QList<QStringList>{titles, yandex, alpha, beta}));

        w<QRadioButton>("sRadioGroup2Item1")->click(); // descending
        QCOMPARE(exported(), (QList<QStringList>{titles, beta, alpha, yandex}));

        // Descending order stays in force, so group 1 exports Alpha before яндекс.
        chooseGroup(QStringLiteral("ПОЧТА"), 4);
        QCOMPARE(exported(), (QList<QStringList>{titles, alpha, yandex}));

        w<QRadioButton>("sRadioGroup2Item2")->click(); // table order; all groups again
        // Table order is insertion order: яндекс, beta, Alpha.
        QCOMPARE(exported(), (QList<QStringList>{titles, yandex, beta, alpha}));

        chooseGroup(QStringLiteral("BANKS"), 150);
        QCOMPARE(exported(), (QList<QStringList>{titles, beta}));
        // The search box only moves the current row; it never narrows the export.
        w<PassPage>("Pass_Page")->locate(QStringLiteral("zzz"));
        QCOMPARE(exported(), (QList<QStringList>{titles, beta}));

        // A group shown without being stored (after storing an entry) is the one exported.
        QCOMPARE(w<PassPage>("Pass_Page")->SHOW_ZAPISEY_V_GRUPPE(1, QStringLiteral("ПОЧТА")), QStringLiteral("ПОЧТА"));
        QCOMPARE(exported(), (QList<QStringList>{titles, yandex, alpha}));

        w<PassPage>("Pass_Page")->showAllEntries();
        QCOMPARE(exported().size(), 4);
        m_folder->sql(QStringLiteral("DELETE FROM Pass"));
        // With the table emptied, the next export writes the title row alone, with no refresh of
        // the list in between.
        QCOMPARE(exported(), (QList<QStringList>{titles})); // the titles alone
        QCOMPARE(dialogs().shown.size(), 0);
    }

    void aFailedWriteSaysWhyAndLeavesNoFile_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("fullDisk");
        QTest::newRow("no such folder, Russian") << 0 << false;
        QTest::newRow("full disk, English") << 1 << true;
        QTest::newRow("full disk, Armenian") << 6 << true;
    }
    // The write fails in one of two ways: the target folder does not exist, or a ScopedWriteFault
    // makes writes fail with the given text. The optional keeps the fault in force only for the
    // click.
    void aFailedWriteSaysWhyAndLeavesNoFile()
    {
        QFETCH(int, language);
        QFETCH(bool, fullDisk);
        start(language);
        const QString path = fullDisk ? out(QStringLiteral("Kelmora.xls")) : out(QStringLiteral("missing/Kelmora.xls"));
        dialogs().saveFiles.push_back(path);
        {
            std::optional<ScopedWriteFault> fault;
            if (fullDisk)
                fault.emplace(QStringLiteral("No space left on device"));
            w<QToolButton>("sSpeedButton4")->click();
        }
        QCOMPARE(dialogs().shown.size(), 1);
        QCOMPARE(dialogs().shown[0].kind, Kind::Error);
        // The error box holds three CRLF-separated lines: catalogue message 354 in the chosen
        // language, the target path with native separators, and a reason that is never blank and
        // equals the fault text when the fault is in force.
        const QStringList lines = dialogs().shown[0].text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], message(language, 354));
        QVERIFY(!lines[0].isEmpty());
        QCOMPARE(lines[1], QDir::toNativeSeparators(path));
        QVERIFY(!lines[2].isEmpty());
        if (fullDisk)
            QCOMPARE(lines[2], QStringLiteral("No space left on device"));
        // Hidden files are listed too, so a leftover temporary file would also fail the test.
        QCOMPARE(QDir(m_out->path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
    }

    void printingShowsThePreviewOfTheSameTable()
    {
        start(1);
        const QString pdf = out(QStringLiteral("book.pdf"));
        // Printing writes to printFile without any file question; the PDF gets the same owner-only
        // mode as the exports.
        dialogs().printFile = pdf;
        w<QToolButton>("sSpeedButton125")->click();
        QCOMPARE(dialogs().printPreviews, 1);
        QCOMPARE(dialogs().fileQuestions.size(), 0);
        QCOMPARE(dialogs().shown.size(), 0);
        const QByteArray bytes = fileBytes(pdf);
        QVERIFY(bytes.startsWith("%PDF"));
        // It holds every password, like the exports.
        QCOMPARE(modeOf(pdf), QStringLiteral("rw-------"));
        const QString reader = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        // Without pdftotext only the file header and mode are checked; the test is skipped rather
        // than failed.
        if (reader.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed: the printed text is not checked");
        QProcess convert;
        convert.start(reader, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(convert.waitForFinished(60000));
        // pdftotext ends every page with a form feed.
        const QString text = QString::fromUtf8(convert.readAllStandardOutput()).remove(u'\f');
        const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
        // After form feeds and empty lines are removed, exactly four lines must remain: the titles
        // and the three accounts.
        QVERIFY2(lines.size() == 4, qPrintable(text)); // one page, no header or footer line
        QCOMPARE(lines[0].simplified(), QStringLiteral("Akkaunt Logined Password"));
        QCOMPARE(lines[1].simplified(), QStringLiteral("Alpha al tab here"));
        QCOMPARE(lines[2].simplified(), QStringLiteral("beta b<p>"));
        QCOMPARE(lines[3].simplified(), u"яндекс ivan пароль1"_qs);
    }

    // The table has a short row and a row whose account is a six-times repeated phrase. On a
    // 600-unit width, the columns must fit the width, the first must be over three times the
    // second, the long row must wrap to more than twice the first row's height, and everything
    // must start on one page.
    void thePrintedColumnsFollowTheirContentWithinThePageWidth()
    {
        ExportTable table;
        const QString longAccount = QStringLiteral("a very long account name that goes on and on ").repeated(6);
        table.rows = {{u"Почта"_qs, QStringLiteral("x"), QStringLiteral("secret")}, {longAccount, {}, {}}};
        QImage device(10, 10, QImage::Format_RGB32);
        const BookPrintout::Layout layout = BookPrintout(table).layOut(device, QSizeF(600, 100000));
        const auto& widths = layout.columnWidths;
        // The long account takes the room and wraps; the short columns stay as wide as their titles.
        QVERIFY(widths[0] + widths[1] + widths[2] <= 600);
        QVERIFY2(widths[0] > 3 * widths[1], qPrintable(QStringLiteral("%1 %2").arg(widths[0]).arg(widths[1])));
        QVERIFY(layout.rowHeights[1] > 2 * layout.rowHeights[0]);
        QCOMPARE(layout.pageStarts, QList<qsizetype>{0});
    }

    // Every row is on exactly one page, in order, under the titles, and no
    // page holds more than fits; a thousand rows take many pages.
    void theRowsAreSpreadOverPagesInOrder()
    {
        // A thousand three-cell rows are laid out on a 600 by 800 page and must need more than ten
        // pages.
        ExportTable table;
        for (int i = 0; i < 1000; ++i)
            table.rows.append({QStringLiteral("account %1").arg(i), QStringLiteral("login"), QStringLiteral("secret")});
        QImage device(10, 10, QImage::Format_RGB32);
        const QSizeF page(600, 800);
        const BookPrintout::Layout layout = BookPrintout(table).layOut(device, page);
        QCOMPARE(layout.rowHeights.size(), 1000);
        QVERIFY(layout.pageStarts.size() > 10);
        QCOMPARE(layout.pageStarts.first(), 0);
        for (qsizetype p = 0; p < layout.pageStarts.size(); ++p) {
            // A page ends where the next begins, and the last ends at row 1000; each page must
            // hold at least one row, and its title height plus its row heights must not exceed
            // 800.
            const qsizetype end = p + 1 < layout.pageStarts.size() ? layout.pageStarts[p + 1] : 1000;
            QVERIFY(end > layout.pageStarts[p]);
            qreal used = layout.titleHeight;
            for (qsizetype row = layout.pageStarts[p]; row < end; ++row)
                used += layout.rowHeights[row];
            QVERIFY(used <= page.height());
        }
    }
};

QTEST_MAIN(TestExportButtons)
#include "tst_exportbuttons.moc"
