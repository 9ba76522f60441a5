/*
 * Supplies libzip with a member already deflated from a file on disk. create() opens the file and
 * wraps a Source in a libzip function source; libzip drives it through run(). OPEN resets the
 * state, READ takes bytes from m_pending, which deflateNext() refills batch by batch, and STAT
 * adds the compressed size and CRC once the last batch is done. Each batch's blocks are deflated
 * in parallel and joined in file order, and the Source frees itself on FREE.
 */
#include "DeflateSource.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <zip.h>
#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <future>
#include <memory>
#include <vector>

namespace {

// Each block is deflated on its own; the last Window bytes before it prime its dictionary, 32 KB
// being the farthest a deflate back-reference can reach.
constexpr qsizetype BlockSize = 1024 * 1024;
constexpr qsizetype Window = 32 * 1024;
constexpr int Level = 6;
constexpr int BlocksAtOnce = 2; // one per core

// One block deflated: the raw stream and the CRC of its input.
struct Piece
{
    QByteArray deflated;
    uLong crc = 0;
    bool ok = false;
};

Piece deflateBlock(const QByteArray& block, const QByteArray& dictionary, bool last)
{
    Piece piece;
    z_stream stream{};
    // Negative window bits give a raw deflate stream with no zlib header or trailer, the form a
    // zip member stores; the CRC is computed separately for that reason.
    if (deflateInit2(&stream, Level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return piece;
    const std::unique_ptr<z_stream, int (*)(z_stream*)> end(&stream, deflateEnd);
    if (!dictionary.isEmpty() && deflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(dictionary.constData()),
                                                      uInt(dictionary.size())) != Z_OK)
        return piece;
    // The buffer holds the whole output so one deflate() call suffices; the extra bytes leave room
    // for the sync flush's marker, which deflateBound does not count.
    piece.deflated.resize(qsizetype(deflateBound(&stream, uLong(block.size()))) + 16);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(block.constData()));
    stream.avail_in = uInt(block.size());
    stream.next_out = reinterpret_cast<Bytef*>(piece.deflated.data());
    stream.avail_out = uInt(piece.deflated.size());
    // A sync flush ends the block's stream on a byte boundary without marking
    // it the last, so the next block's stream follows it directly.
    const int result = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
    if (result != (last ? Z_STREAM_END : Z_OK) || stream.avail_in != 0)
        return piece;
    piece.deflated.resize(qsizetype(stream.total_out));
    piece.crc = crc32(0L, reinterpret_cast<const Bytef*>(block.constData()), uInt(block.size()));
    piece.ok = true;
    return piece;
}

class Source
{
public:
    explicit Source(const QString& path) : m_file(path) {}
    ~Source() { zip_error_fini(&m_error); }
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

    bool open(zip_error_t* error)
    {
        if (!m_file.open(QIODevice::ReadOnly)) {
            zip_error_set(error, ZIP_ER_OPEN, errno);
            return false;
        }
        m_size = m_file.size();
        m_mtime = QFileInfo(m_file).lastModified().toSecsSinceEpoch();
        return true;
    }

    static zip_int64_t callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        return static_cast<Source*>(state)->run(data, length, command);
    }

private:
    zip_int64_t run(void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        switch (command) {
        case ZIP_SOURCE_OPEN:
            // Every open starts again from the file's first byte with fresh sums, dictionary and
            // buffers, so a second open yields the same stream again.
            m_file.seek(0);
            m_read = 0;
            m_crc = crc32(0L, nullptr, 0);
            m_compressed = 0;
            m_pending.clear();
            m_sent = 0;
            m_dictionary.clear();
            m_finished = false;
            return 0;
        case ZIP_SOURCE_READ: return read(static_cast<char*>(data), qint64(length));
        case ZIP_SOURCE_CLOSE: return 0;
        case ZIP_SOURCE_STAT: {
            auto* stat = static_cast<zip_stat_t*>(data);
            zip_stat_init(stat);
            stat->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_MTIME;
            stat->size = zip_uint64_t(m_size);
            stat->comp_method = ZIP_CM_DEFLATE;
            stat->mtime = time_t(m_mtime);
            // The sizes and the check sum are known once the whole file is read.
            if (m_finished) {
                stat->valid |= ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC;
                stat->comp_size = zip_uint64_t(m_compressed);
                stat->crc = zip_uint32_t(m_crc);
            }
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR: return zip_error_to_data(&m_error, data, length);
        // The Source owns itself once libzip has it: create() released the unique_ptr, and this is
        // where it is freed.
        case ZIP_SOURCE_FREE: delete this; return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default: zip_error_set(&m_error, ZIP_ER_OPNOTSUPP, 0); return -1;
        }
    }

    zip_int64_t read(char* out, qint64 length)
    {
        qint64 given = 0;
        // Copies from the deflated buffer, refilling it batch by batch until the request is met.
        // It returns short only after the last batch is sent, and 0 then tells libzip the data has
        // ended. E.g. a request for 8192 bytes on an empty buffer deflates up to two megabytes of
        // the file, then copies 8192 bytes of the output.
        while (given < length) {
            if (m_sent == m_pending.size()) {
                if (m_finished)
                    break;
                if (!deflateNext())
                    return -1;
                continue;
            }
            const qint64 step = std::min<qint64>(length - given, m_pending.size() - m_sent);
            std::memcpy(out + given, m_pending.constData() + m_sent, size_t(step));
            given += step;
            m_sent += step;
        }
        return given;
    }

    // Deflates the next blocks, one on each core, into m_pending.
    bool deflateNext()
    {
        std::array<QByteArray, BlocksAtOnce> blocks;
        int count = 0;
        for (; count < BlocksAtOnce && m_read < m_size; ++count) {
            blocks[size_t(count)] = m_file.read(std::min<qint64>(BlockSize, m_size - m_read));
            if (blocks[size_t(count)].isEmpty()) {
                zip_error_set(&m_error, ZIP_ER_READ, errno);
                return false;
            }
            m_read += blocks[size_t(count)].size();
        }
        // For a 2.5 MB file, the first batch reads two 1 MB blocks with lastBatch false; the
        // second reads the remaining 0.5 MB alone, and only that block ends with Z_FINISH.
        const bool lastBatch = m_read >= m_size;
        std::array<QByteArray, BlocksAtOnce> dictionaries;
        for (int i = 0; i < count; ++i) {
            const QByteArray& before = i == 0 ? m_dictionary : blocks[size_t(i) - 1];
            dictionaries[size_t(i)] = before.right(Window);
        }
        std::vector<std::future<Piece>> others;
        // Blocks after the first go to other threads while this thread deflates the first; the
        // blocks and dictionaries they refer to outlive every future, which is joined below.
        for (int i = 1; i < count; ++i)
            others.push_back(std::async(std::launch::async, deflateBlock, std::cref(blocks[size_t(i)]),
                                        std::cref(dictionaries[size_t(i)]), lastBatch && i == count - 1));
        std::vector<Piece> pieces;
        // An empty file is one empty last block.
        pieces.push_back(deflateBlock(blocks[0], dictionaries[0], lastBatch && count <= 1));
        for (std::future<Piece>& other : others)
            pieces.push_back(other.get());
        m_pending.clear();
        m_sent = 0;
        for (int i = 0; i < int(pieces.size()); ++i) {
            if (!pieces[size_t(i)].ok) {
                zip_error_set(&m_error, ZIP_ER_ZLIB, 0);
                return false;
            }
            // crc32_combine joins the running CRC with the block's own, given the block's input
            // length, so the member's CRC equals one taken over the whole file.
            m_crc = crc32_combine(m_crc, pieces[size_t(i)].crc, z_off_t(blocks[size_t(i)].size()));
            m_pending += pieces[size_t(i)].deflated;
        }
        m_compressed += m_pending.size();
        if (count > 0)
            m_dictionary = blocks[size_t(count) - 1].right(Window);
        m_finished = lastBatch;
        return true;
    }

    QFile m_file;
    qint64 m_size = 0;
    qint64 m_mtime = 0;
    qint64 m_read = 0;
    uLong m_crc = 0;
    qint64 m_compressed = 0;
    QByteArray m_pending;
    qint64 m_sent = 0;
    QByteArray m_dictionary;
    bool m_finished = false;
    zip_error_t m_error{};
};

} // namespace

namespace DeflateSource {

zip_source_t* create(zip_t* archive, const QString& path)
{
    auto source = std::make_unique<Source>(path);
    zip_error_t error;
    zip_error_init(&error);
    if (!source->open(&error)) {
        // The open failure is copied into the archive's error, where the caller reads it.
        zip_error_set(zip_get_error(archive), zip_error_code_zip(&error), zip_error_code_system(&error));
        zip_error_fini(&error);
        return nullptr;
    }
    zip_error_fini(&error);
    zip_source_t* created = zip_source_function(archive, &Source::callback, source.get());
    if (created)
        (void)source.release(); // freed by the source's FREE command
    return created;
}

} // namespace DeflateSource
