/*
 * Checks the group icon set and the list widget that offers it. Each numbered icon must render at
 * both sizes with enough visible pixels and differ from every other. Numbers outside the set fall
 * back to icon 0. GroupIconPicker::fill puts one captioned item per icon into a QListWidget, and
 * GroupIconPicker::chosen reports that widget's current row.
 */
#include "passbook/GroupIconPicker.h"
#include "passbook/GroupIcons.h"

#include <QCryptographicHash>
#include <QImage>
#include <QListWidget>
#include <QSet>
#include <QTest>

class TestGroupIcons final : public QObject
{
    Q_OBJECT

    static int paintedPixels(const QImage& image)
    {
        // Counts pixels whose alpha is above zero, so fully transparent pixels never count as
        // painted.
        int painted = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                painted += qAlpha(image.pixel(x, y)) > 0;
        return painted;
    }

private slots:
    void everyIconIsARealDistinctPictureAtBothSizes()
    {
        QSet<QByteArray> seen;
        for (int number = 0; number < GroupIcons::Count; ++number) {
            for (int size : {GroupIcons::PickerSize, GroupIcons::MenuSize}) {
                const QImage image =
                    GroupIcons::icon(number).pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
                QCOMPARE(image.size(), QSize(size, size));
                // More than one eighth of the square must be painted; at a size of 24 that means
                // over 72 of 576 pixels. The failure message names the icon by its caption.
                QVERIFY2(paintedPixels(image) > size * size / 8, qPrintable(GroupIcons::caption(number)));
                if (size == GroupIcons::PickerSize) {
                    // Only picker-size images are hashed. They were converted to ARGB32 first, so
                    // every image has the same byte layout and equal pictures give equal SHA-1
                    // digests.
                    const QByteArray bytes(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
                    seen.insert(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1));
                }
            }
        }
        // A repeated picture would merge two digests into one and leave the set smaller than
        // Count.
        QCOMPARE(seen.size(), GroupIcons::Count);
    }

    void numbersOutsideTheSetGiveIconZero()
    {
        QCOMPARE(GroupIcons::icon(-1).pixmap(24).toImage(), GroupIcons::icon(0).pixmap(24).toImage());
        // 184, the number of items the picker holds, is one past the last valid number.
        QCOMPARE(GroupIcons::icon(184).pixmap(24).toImage(), GroupIcons::icon(0).pixmap(24).toImage());
    }

    void thePickerHoldsAllIconsWithTheirCaptions()
    {
        QListWidget picker;
        GroupIconPicker::fill(&picker);
        GroupIconPicker::fill(&picker); // filling again does not double it
        QCOMPARE(picker.count(), 184);
        // Captions count from 1, while rows and icon numbers count from 0.
        QCOMPARE(picker.item(0)->text(), QStringLiteral("Icon1"));
        QCOMPARE(picker.item(183)->text(), QStringLiteral("Icon184"));
        QCOMPARE(picker.iconSize(), QSize(28, 28));
        // Each item shows its own icon, wherever it is asked for.
        for (int row : {0, 17, 183})
            QCOMPARE(picker.item(row)->icon().pixmap(28).toImage(), GroupIcons::icon(row).pixmap(28).toImage());
        // Before any row is made current, chosen gives 0; after setCurrentRow it gives that row.
        QCOMPARE(GroupIconPicker::chosen(&picker), 0);
        picker.setCurrentRow(17);
        QCOMPARE(GroupIconPicker::chosen(&picker), 17);
    }
};

QTEST_MAIN(TestGroupIcons)
#include "tst_groupicons.moc"
