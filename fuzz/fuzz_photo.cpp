#include "FuzzCheck.h"
#include "addressbook/PhotoDecoder.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

// A contact's stored photo with arbitrary bytes, through the program's own
// decoding: refused or decoded, never beyond the size limit, and fitted into
// a frame without fault.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The image plugins are found through the application, as in the program.
    static int argc = 1;
    static char name[] = "fuzz_photo";
    static char* argv[] = {name, nullptr};
    static const bool platform = qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    // The JPEG library's complaints about damaged input would flood the run.
    static const QtMessageHandler quiet =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    (void)platform;
    (void)quiet;

    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const PhotoDecoder::Result result = PhotoDecoder::decode(bytes);
    if (!result.ok()) {
        FUZZ_CHECK(result.image.isNull());
        return 0;
    }
    FUZZ_CHECK(!result.image.isNull());
    FUZZ_CHECK(qint64(result.image.width()) * result.image.height() <= PhotoDecoder::MaxPixels);
    // A picture far wider than high may fit as nothing at all; never as more than the frame.
    const QImage shown = PhotoDecoder::fitted(result.image, QSize(100, 120));
    FUZZ_CHECK(shown.width() <= 100 && shown.height() <= 120);
    return 0;
}
