#include "core/Settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestSettings final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString folder() const { return m_dir.path() + QLatin1Char('/'); }
    QString iniPath() const { return folder() + QStringLiteral("Parameters.ini"); }
    void writeIni(const QByteArray& content) const
    {
        QFile file(iniPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

private slots:
    void init() { QFile::remove(iniPath()); }

    void missingFileGivesDefaultsAndIsNotCreatedByReading()
    {
        Settings settings(folder());
        QCOMPARE(settings.value(Keys::FormWidth), 760);
        QCOMPARE(settings.value(Keys::SkinsName), QStringLiteral("GrayPlastic"));
        QCOMPARE(settings.value(Keys::ButtonTop), true);
        QCOMPARE(settings.value(Keys::ChisloZapisiGruppa), QStringLiteral("0"));
        QCOMPARE(settings.value(Keys::Bekap, QStringLiteral("/run/here/")), QStringLiteral("/run/here/"));
        QVERIFY(!QFile::exists(iniPath()));
    }

    void firstWriteCreatesTheFileWithTheSection()
    {
        Settings settings(folder());
        QVERIFY(settings.setValue(Keys::SplitPass, 250).isEmpty());
        QFile file(iniPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY(text.startsWith(QStringLiteral("[Nastroika]\r\nSplit_Pass=250")));
    }

    void keysAreMatchedWithoutRegardToCase()
    {
        Settings settings(folder());
        settings.setValue(Keys::FormWidth, 900);
        // Read back under another spelling of the same key.
        const Keys::IntKey readerSpelling{"Form_width", 760};
        QCOMPARE(settings.value(readerSpelling), 900);
        // Writing under another spelling replaces, never duplicates.
        settings.setValue(readerSpelling, 910);
        QCOMPARE(settings.value(Keys::FormWidth), 910);
        QFile file(iniPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()).count(QStringLiteral("orm_"), Qt::CaseInsensitive), 1);
    }

    void sectionNameIsMatchedWithoutRegardToCase()
    {
        writeIni("[NASTROIKA]\nLanguage=3\n");
        QCOMPARE(Settings(folder()).value(Keys::Language), 3);
    }

    void booleansReadAnyNonZeroAsTrue_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("expected");
        QTest::newRow("1") << QByteArray("1") << true;
        QTest::newRow("0") << QByteArray("0") << false;
        QTest::newRow("5") << QByteArray("5") << true;
        QTest::newRow("-1") << QByteArray("-1") << true;
        QTest::newRow("not a number") << QByteArray("yes") << false; // default of Pass_Delshow
    }
    void booleansReadAnyNonZeroAsTrue()
    {
        QFETCH(QByteArray, stored);
        QFETCH(bool, expected);
        writeIni("[Nastroika]\nPass_Delshow=" + stored + "\n");
        QCOMPARE(Settings(folder()).value(Keys::PassDelshow), expected);
    }

    void booleansAreWrittenAsOneAndZero()
    {
        Settings settings(folder());
        settings.setValue(Keys::ClearBuff, true);
        QCOMPARE(settings.value(Keys::IntKey{"Clear_buff", 7}), 1);
        settings.setValue(Keys::ClearBuff, false);
        QCOMPARE(settings.value(Keys::IntKey{"Clear_buff", 7}), 0);
    }

    void missingSectionOrKeyGivesTheDefault()
    {
        writeIni("[Other]\nLanguage=4\n");
        Settings settings(folder());
        QCOMPARE(settings.value(Keys::Language), 0);
        writeIni("[Nastroika]\nSkins_Name=Blue\n");
        QCOMPARE(settings.value(Keys::Language), 0);
    }

    void otherSectionsAndKeysSurviveAWrite()
    {
        writeIni("[Other]\nA=1\n\n[Nastroika]\nLanguage=2\n\n[Tail]\nB=2\n");
        Settings settings(folder());
        settings.setValue(Keys::Sortirovka, 1);
        settings.setValue(Keys::Language, 5);
        QCOMPARE(settings.value(Keys::Language), 5);
        QCOMPARE(settings.value(Keys::Sortirovka), 1);
        QFile file(iniPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY(text.contains(QStringLiteral("[Other]\r\nA=1")));
        QVERIFY(text.contains(QStringLiteral("[Tail]\r\nB=2")));
        QVERIFY(text.indexOf(QStringLiteral("Sortirovka")) < text.indexOf(QStringLiteral("[Tail]")));
    }

    void valuesWrittenByOneReaderAreSeenAtOnceByAnother()
    {
        Settings first(folder());
        Settings second(folder());
        QCOMPARE(second.value(Keys::SizeText), 9);
        first.setValue(Keys::SizeText, 12);
        QCOMPARE(second.value(Keys::SizeText), 12);
    }

    void nonLatinTextsRoundTrip()
    {
        Settings settings(folder());
        const QString name = QStringLiteral("ПОЧТА Հայերեն ə");
        settings.setValue(Keys::NameGruppa, name);
        QCOMPARE(settings.value(Keys::NameGruppa), name);
    }

    void aFailedWriteReportsTheError()
    {
        Settings settings(folder() + QStringLiteral("no/such/folder/"));
        QVERIFY(!settings.setValue(Keys::Language, 1).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
