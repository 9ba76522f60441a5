#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <sys/mount.h>

// A small file system (tmpfs) mounted over an existing, empty folder for the
// life of the object, so that a test can fill it up and see the program meet
// a really full disk. Mounting needs root; where it fails, mounted() is false
// and the test skips.
class SmallDisk final
{
public:
    SmallDisk(const QString& folder, qint64 bytes) : m_folder(QFile::encodeName(folder))
    {
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
        m_mounted = ::mount("kelmora-test", m_folder.constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }

    // Fills the disk with one file until a write is refused, then gives back
    // about `spare` bytes. True when the disk was filled.
    bool fill(qint64 spare = 0)
    {
        QFile filler(fillerPath());
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        // The last write may have been partial: the end of the file is what fits.
        const qint64 full = filler.size();
        filler.close();
        return spare <= 0 || QFile::resize(fillerPath(), qMax<qint64>(0, full - spare));
    }
    // Makes the whole file system read-only, or writable again, as a locked
    // memory stick or a write-protected medium is.
    bool setReadOnly(bool readOnly)
    {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return ::mount("kelmora-test", m_folder.constData(), "tmpfs", flags, nullptr) == 0;
    }
    // Frees what fill() took.
    bool release() { return !QFile::exists(fillerPath()) || QFile::remove(fillerPath()); }

private:
    QString fillerPath() const { return QFile::decodeName(m_folder) + QStringLiteral("/.filler"); }

    QByteArray m_folder;
    bool m_mounted = false;
};
