// Makes Pass.bd, the weak-password list delivered with the program, from a
// published list of common passwords (one per line, "#!comment" lines skipped).
#include "core/WeakPasswordList.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_weak_list <password list> <Pass.bd>\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make_weak_list: cannot read %s\n", argv[1]);
        return 1;
    }
    QStringList passwords;
    for (const QByteArray& raw : source.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1String("#!comment")))
            passwords << line;
    }
    QSaveFile target(QString::fromLocal8Bit(argv[2]));
    if (!target.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "make_weak_list: cannot write %s\n", argv[2]);
        return 1;
    }
    target.write("\xEF\xBB\xBF");
    target.write(WeakPasswordList::encode(passwords).toUtf8());
    return target.commit() ? 0 : 1;
}
