# Precompiled headers. Parsing Qt's headers is most of the cost of every
# translation unit (a test file spends some 5 of its 10 s there), so each layer
# parses them once: the core library, the GUI library, and the test support
# library whose header every test executable reuses. The lists hold only
# headers from outside the project, so an edit of ours never rebuilds them.
# KELMORA_PRECOMPILE=OFF builds without them (which shows a missing include).
option(KELMORA_PRECOMPILE "Precompile the Qt and standard headers of each layer" ON)

set(KELMORA_CORE_HEADERS
    <algorithm> <array> <functional> <memory> <optional> <utility> <vector>
    <QByteArray> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject> <QString> <QStringList>)
set(KELMORA_GUI_HEADERS ${KELMORA_CORE_HEADERS}
    <QAbstractButton> <QAbstractItemView> <QAction> <QApplication> <QComboBox> <QKeyEvent> <QLabel>
    <QLineEdit> <QPainter> <QTimer> <QToolButton> <QWidget>)
set(KELMORA_CORE_TEST_HEADERS ${KELMORA_CORE_HEADERS} <QTemporaryDir> <QTest>)
set(KELMORA_TEST_HEADERS ${KELMORA_GUI_HEADERS} <QSignalSpy> <QTemporaryDir> <QTest>)

# kelmora_precompile(<target> <header list>) precompiles the list for <target>.
function(kelmora_precompile target)
    if(KELMORA_PRECOMPILE)
        target_precompile_headers(${target} PRIVATE ${ARGN})
    endif()
endfunction()

# kelmora_reuse_precompiled(<target> <from>) lets <target> use the header
# precompiled for <from>, which must have the same flags and link the same Qt.
function(kelmora_reuse_precompiled target from)
    if(KELMORA_PRECOMPILE)
        target_precompile_headers(${target} REUSE_FROM ${from})
    endif()
endfunction()

# A test includes its own moc output, which leaves the target's collected moc
# file empty; loading the 200 MB header for that empty file cost more than
# every test's own compile saved.
function(kelmora_skip_precompiled_mocs target)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
        TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

