// Decoding a contact's stored photo: JPEG only, hostile sizes refused before
// any memory is taken, and fitting without distortion.

#include "PhotoFixtures.h"

#include "addressbook/PhotoDecoder.h"

#include <QImage>
#include <QTest>

using namespace PhotoFixtures;

// Each test calls PhotoDecoder::decode on bytes built with the PhotoFixtures helpers and checks
// either the image size or the Failure reason; a refused input must also leave the image null.
class TestPhotoDecoder final : public QObject
{
    Q_OBJECT
private slots:
    void aJpegDecodesAtItsSize()
    {
        const QByteArray jpeg = encoded(QSize(120, 80), "JPEG");
        // Keeps the fixture photo within 30000 bytes, so the 120 x 80 case also stays under any
        // size limit on the stored bytes.
        QVERIFY(jpeg.size() <= 30000);
        const PhotoDecoder::Result result = PhotoDecoder::decode(jpeg);
        QVERIFY(result.ok());
        QCOMPARE(result.image.size(), QSize(120, 80));
    }

    void whatIsNoSoundJpegIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<PhotoDecoder::Failure>("failure");
        const QByteArray jpeg = encoded(QSize(64, 48), "JPEG");
        QTest::newRow("empty") << QByteArray() << PhotoDecoder::Failure::NotJpeg;
        QTest::newRow("PNG") << encoded(QSize(64, 48), "PNG") << PhotoDecoder::Failure::NotJpeg;
        QTest::newRow("text") << QByteArray("not a picture at all") << PhotoDecoder::Failure::NotJpeg;
        QTest::newRow("a JPEG signature alone") << QByteArray("\xFF\xD8\xFF\xE0", 4) << PhotoDecoder::Failure::Damaged;
        // The header claims an area far beyond what this 64 x 48 file holds, and the answer must
        // be TooLarge rather than Damaged.
        QTest::newRow("claims 60000 x 60000") << withClaimedSize(jpeg, 60000, 60000) << PhotoDecoder::Failure::TooLarge;
        QTest::newRow("claims 0 x 0") << withClaimedSize(jpeg, 0, 0) << PhotoDecoder::Failure::Damaged;
        // A sound header, then a scan that names a Huffman table the file never defines.
        QByteArray undefinedTable = jpeg;
        // The start-of-scan marker begins the scan header, and it must come after the file's start
        // so that offset 6 stays inside the header.
        const qsizetype scan = undefinedTable.indexOf(QByteArray("\xFF\xDA", 2));
        QVERIFY(scan > 0);
        // In a start-of-scan header the byte six past the marker picks the first component's DC
        // and AC tables; 0x33 sends both to table 3.
        undefinedTable[scan + 6] = '\x33';
        QTest::newRow("scan with an undefined table") << undefinedTable << PhotoDecoder::Failure::Damaged;
        // The reader paints a cut-off picture's rest in grey and calls it a picture.
        const QByteArray photo = encoded(QSize(320, 240), "JPEG", QColor(200, 40, 90));
        // Keeping two thirds of a 320 x 240 photo ends the data partway through its scan, so a
        // decoder that accepts a grey-filled rest would wrongly report success.
        QTest::newRow("cut short in its scan") << photo.left(photo.size() * 2 / 3) << PhotoDecoder::Failure::Damaged;
        // A JPEG ends with a two-byte end marker, so chopping two bytes leaves every scan byte but
        // no end.
        QTest::newRow("cut before its last marker") << photo.chopped(2) << PhotoDecoder::Failure::Damaged;
        // Even 4096 x 4096 counts as TooLarge, while 120 x 80 decodes, so the limit lies between
        // the two.
        QTest::newRow("claims 4096 x 4096") << withClaimedSize(jpeg, 4096, 4096) << PhotoDecoder::Failure::TooLarge;
    }

    // What follows the end of the picture (some cameras add it) and a
    // thumbnail with markers of its own leave a sound photo sound.
    void aSoundPhotoWithExtrasDecodes()
    {
        const QByteArray photo = encoded(QSize(120, 80), "JPEG");
        const QByteArray thumbnail = encoded(QSize(16, 12), "JPEG");
        QByteArray app1 = QByteArray("\xFF\xE1", 2);
        // The segment length counts its own two bytes plus the payload but not the marker; a 16 x
        // 12 thumbnail keeps it under 65536.
        const qsizetype length = 2 + thumbnail.size();
        // The length is written high byte first, as JPEG segment lengths are.
        app1 += char(length >> 8);
        app1 += char(length & 0xFF);
        app1 += thumbnail;
        // The APP1 segment goes straight after the two-byte start marker; the thumbnail's own
        // start and end markers lie inside it and must be skipped by length.
        const QByteArray withThumbnail = photo.left(2) + app1 + photo.mid(2) + QByteArray("trailing bytes");
        const PhotoDecoder::Result result = PhotoDecoder::decode(withThumbnail);
        QVERIFY(result.ok());
        QCOMPARE(result.image.size(), QSize(120, 80));
    }
    void whatIsNoSoundJpegIsRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(PhotoDecoder::Failure, failure);
        const PhotoDecoder::Result result = PhotoDecoder::decode(bytes);
        // Only the reason is compared, so rows differ only in which Failure they expect.
        QCOMPARE(result.failure, failure);
        QVERIFY(result.image.isNull());
    }

    void aPictureIsFittedWithoutDistortion_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QSize>("shown");
        // The scale is the smaller of 100/400 and 100/200, so 0.25 gives 100 x 50.
        QTest::newRow("wide into square") << QSize(400, 200) << QSize(100, 100) << QSize(100, 50);
        QTest::newRow("tall into square") << QSize(200, 400) << QSize(100, 100) << QSize(50, 100);
        // Fitting alone would scale 20 x 10 by ten to 200 x 100; the cap of two gives 40 x 20.
        QTest::newRow("small grows at most twice") << QSize(20, 10) << QSize(200, 200) << QSize(40, 20);
        QTest::newRow("exact") << QSize(100, 100) << QSize(100, 100) << QSize(100, 100);
    }
    void aPictureIsFittedWithoutDistortion()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, frame);
        QFETCH(QSize, shown);
        QImage image(picture, QImage::Format_RGB32);
        image.fill(Qt::white);
        QCOMPARE(PhotoDecoder::fitted(image, frame).size(), shown);
        // A null image fitted into any frame stays null rather than becoming a blank picture.
        QVERIFY(PhotoDecoder::fitted(QImage(), frame).isNull());
    }
};

QTEST_MAIN(TestPhotoDecoder)
#include "tst_photodecoder.moc"
