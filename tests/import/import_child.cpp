// The writer of an import as a process of its own, for the kill test: opens
// the book, reads the file, and writes it in one transaction, saying on
// stdout how far it is ("P <done>" at every progress step, "C" just before
// the commit, "D" once committed).
//
// import_child DATABASE FILE

#include "core/SettingsKeys.h"
#include "import/ImportPlan.h"
#include "import/ImportReader.h"
#include "storage/Database.h"
#include "storage/Transaction.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    try {
        Database db;
        db.open(args[1], QString::fromUtf8(Keys::DatabasePassword.defaultValue));
        const ImportReader::Result read = ImportReader::readFile(args[2]);
        if (!read.read.ok())
            return 3;
        const ImportPlan plan = ImportPlan::make(db, read.read.book, {QStringLiteral("G"), QStringLiteral("T")}, {});
        Transaction transaction(db);
        const bool written = plan.write(db, {}, {}, [](qint64 done, qint64) {
            std::printf("P %lld\n", static_cast<long long>(done));
            std::fflush(stdout);
            return true;
        });
        if (!written)
            return 4;
        std::printf("C\n");
        std::fflush(stdout);
        transaction.commit();
        std::printf("D\n");
        std::fflush(stdout);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
