#include "FuzzCheck.h"
#include "shell/SkinEngine.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// A skin file of the skin folder with arbitrary content: it is either no skin
// or a skin whose palette and title colour are valid colours, at any hue and
// saturation.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The palette starts from the Fusion style, which needs the application.
    static int argc = 1;
    static char name[] = "fuzz_skin";
    static char* argv[] = {name, nullptr};
    static const bool platform = qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    static QTemporaryDir folder;
    static const QtMessageHandler quiet =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    (void)platform;
    (void)quiet;

    {
        QFile file(folder.filePath(QStringLiteral("Fuzzed.kskin")));
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) ==
                   static_cast<qint64>(size));
    }
    const QStringList names = SkinEngine::skinNames(folder.path());
    SkinEngine skin;
    skin.setSkinFolder(folder.path());
    const bool isSkin = skin.setSkinByName(QStringLiteral("Fuzzed"));
    FUZZ_CHECK(isSkin == names.contains(QStringLiteral("Fuzzed")));
    // Hue and saturation come from the settings file: any value, the first byte here.
    const int turn = size > 0 ? static_cast<std::int8_t>(data[0]) * 7 : 0;
    skin.setHue(turn);
    skin.setSaturation(turn);
    const QPalette palette = skin.palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Button,
                                     QPalette::ButtonText, QPalette::Highlight, QPalette::Text})
        FUZZ_CHECK(palette.color(role).isValid());
    FUZZ_CHECK(skin.titleColour().isValid());
    return 0;
}
