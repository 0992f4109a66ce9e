#include "script/ScriptDocument.h"

#include "base/Failure.h"
#include "base/ParallelFor.h"
#include "base/ProjectLayout.h"
#include "formats/ProjectFile.h"
#include "formats/SceneFileReader.h"
#include "formats/XmlConfig.h"
#include "model/ProjectTree.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>
#include <QStringEncoder>
#include <QThread>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <exception>
#include <vector>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace ScriptDocument {

namespace {

bool isFile(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// The file the script reads for a scene: its working copy while unsaved
// edits exist and the copy is there, else the real file; empty when neither
// exists or the name is not a bare file name.
QString sceneFilePath(const QString &framesFolder, const QString &file, bool workingCopyMode)
{
    if (framesFolder.isEmpty())
        return QString();
    const QString real = ProjectLayout::pathIn(framesFolder, file);
    if (real.isEmpty())
        return QString();
    if (workingCopyMode) {
        const QString copy = ProjectLayout::workingCopyOf(real);
        if (isFile(copy))
            return copy;
    }
    return isFile(real) ? real : QString();
}

// A frame's number as text without a string of its own: the script numbers
// every frame of a film.
class FrameNumber
{
public:
    explicit FrameNumber(int n)
    {
        char digits[12];
        const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, n);
        for (const char *c = digits; c != end.ptr; ++c)
            m_text[m_size++] = char16_t(*c);
    }
    QStringView view() const { return QStringView(m_text, m_size); }

private:
    char16_t m_text[12];
    qsizetype m_size = 0;
};

// The frame cells of a scene file in frame order, placed the way the grid
// places them, so the script shows what the grid shows even for a file that
// lists a place twice; none for a project file named as a scene. What was
// dropped or left out is the grid's to report, not the script's.
QVector<SceneFileReader::Placed> loadCells(const QString &path)
{
    try {
        const XmlConfig config = XmlConfig::load(path);
        if (ProjectFile::isProjectFile(config))
            return {};
        const int rows = SceneFileReader::rowCount(config);
        return SceneFileReader::placeCells(SceneFileReader::cellEntries(config), rows);
    } catch (const Failure &failure) {
        throw Failure(QFileInfo(path).fileName() + QLatin1String(": ") + failure.text());
    }
}

// Where `tag` ("<q>" or "</q>") first starts in `text`, or -1. By hand: the
// general search prepares itself for every call, and a cell is short.
qsizetype findTag(QStringView text, QStringView tag)
{
    if (text.size() < tag.size())
        return -1;
    const char16_t *const begin = text.utf16();
    const char16_t *const last = begin + (text.size() - tag.size());
    for (const char16_t *c = begin; c <= last; ++c) {
        if (*c == u'<' && std::memcmp(c, tag.utf16(), size_t(tag.size()) * sizeof(char16_t)) == 0)
            return c - begin;
    }
    return -1;
}

// A frame cell's duration and text as FrameCell::parse finds them, as views
// into the cell: the script reads tens of thousands of cells and needs no
// copy of their parts. False for a frame without a duration.
bool splitCell(QStringView cell, QStringView &duration, QStringView &text)
{
    const qsizetype close = findTag(cell, u"</q>");
    if (close <= 0)
        return false;
    const qsizetype open = findTag(cell.left(close), u"<q>");
    const qsizetype innerStart = open >= 0 ? open + 3 : 0;
    const QStringView inner = cell.mid(innerStart, close - innerStart);
    const qsizetype bar = inner.indexOf(u'|');
    if (bar < 0)
        return false;
    duration = inner.mid(bar + 1);
    text = cell.mid(close + 4);
    return true;
}

// Text with its line breaks ("\r\n", "\r" or "\n") made "<br />": measured
// first, then written straight into its place.
bool isBreak(char16_t c)
{
    return c == u'\r' || c == u'\n';
}

// Whether any of the four characters in `chars` is below U+000E, which
// every line break is: texts are scanned four characters at a time.
bool anyBelowBreakEnd(quint64 chars)
{
    constexpr quint64 Lanes = 0x0001000100010001u;
    return ((chars - 14 * Lanes) & ~chars & (0x8000 * Lanes)) != 0;
}

qsizetype sizeWithBreaks(QStringView text)
{
    qsizetype size = text.size();
    const char16_t *const end = text.utf16() + text.size();
    const char16_t *c = text.utf16();
    for (; end - c >= 4; c += 4) {
        quint64 chars;
        std::memcpy(&chars, c, sizeof chars);
        if (anyBelowBreakEnd(chars))
            break;
    }
    for (; c != end; ++c) {
        if (!isBreak(*c))
            continue;
        if (*c == u'\r' && c + 1 != end && c[1] == u'\n') {
            ++c;
            size += 4;
        } else {
            size += 5;
        }
    }
    return size;
}

void put(char16_t *&out, QStringView text)
{
    std::memcpy(out, text.utf16(), size_t(text.size()) * sizeof(char16_t));
    out += text.size();
}

void putWithBreaks(char16_t *&out, QStringView text)
{
    const char16_t *const end = text.utf16() + text.size();
    const char16_t *run = text.utf16();
    for (const char16_t *c = run; c != end; ++c) {
        if (!isBreak(*c))
            continue;
        put(out, QStringView(run, c));
        put(out, u"<br />");
        if (*c == u'\r' && c + 1 != end && c[1] == u'\n')
            ++c;
        run = c + 1;
    }
    put(out, QStringView(run, end));
}

// A frame's markup, in the order written, between the node's number and the
// frame's (each pair joined by '_' or, for the duration, '-'): its paragraph
// and anchor (appendFrameOpening), the duration element opening, and the
// duration's end before the text. The whole document and the pieces a view
// shows are written from these alone.
constexpr QStringView FrameParagraph = u"</p><p class=\"q3\" id=\"";
constexpr QStringView FrameAnchor = u"\"><a name=\"";
constexpr QStringView FrameAnchorEnd = u"\"></a>";
constexpr QStringView DurationOpening = u"<i class=\"q2\" id=\"";
constexpr QStringView DurationOpeningEnd = u"\">";
constexpr QStringView DurationEnd = u"</i><br />";

qsizetype frameMarkupSize(QStringView number, QStringView frame)
{
    return FrameParagraph.size() + FrameAnchor.size() + FrameAnchorEnd.size() + DurationOpening.size()
           + DurationOpeningEnd.size() + DurationEnd.size() + 3 * (number.size() + 1 + frame.size());
}

// Asks the system to back a large fresh buffer with huge pages where it
// can: the document's tens of megabytes are otherwise mapped four kilobytes
// at a time on first write, thousands of faults for one build.
void preferLargePages(void *data, size_t bytes)
{
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    constexpr quintptr Huge = 2 * 1024 * 1024;
    const quintptr begin = (reinterpret_cast<quintptr>(data) + Huge - 1) & ~(Huge - 1);
    const quintptr end = (reinterpret_cast<quintptr>(data) + bytes) & ~(Huge - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE); // only advice: a refusal changes nothing
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

// One node's piece of the document, from its anchor to its end: its file is
// read and measured on a worker, then, once every piece has its place in
// the document, written there on a worker. What a scene holds, or why it
// could not be read, waits in its own slot.
struct NodePiece
{
    QString opening;
    QString closing;
    // The frames' durations and texts one after another, what `frames`
    // look into: one block per scene, where the cells it was cut from were
    // one each, and the pictures' paths are left behind.
    QString texts;
    struct Frame
    {
        QStringView duration;
        QStringView text;
        bool breaks = false; // whether either holds a line break
    };
    std::vector<Frame> frames;
    qsizetype size = 0;
    qsizetype offset = 0;
    QString missingPath;
    std::exception_ptr failure;
};

void readNodePiece(NodePiece &piece, const Node &node, int n, const QString &framesFolder, bool workingCopyMode)
{
    const FrameNumber number(n);
    appendNodeOpening(piece.opening, number.view(), node);
    appendNodeClosing(piece.closing, number.view(), node);
    piece.size = piece.opening.size() + piece.closing.size();
    if (node.level < 2 || node.file.isEmpty())
        return;
    const QString path = sceneFilePath(framesFolder, node.file, workingCopyMode);
    if (path.isEmpty()) {
        piece.missingPath = framesFolder + node.file;
        return;
    }
    const QVector<SceneFileReader::Placed> cells = loadCells(path);
    piece.frames.reserve(size_t(cells.size()));
    qsizetype kept = 0;
    for (const SceneFileReader::Placed &cell : cells) {
        NodePiece::Frame frame;
        if (!splitCell(cell.text, frame.duration, frame.text))
            continue; // frames without a duration do not use up a number
        const qsizetype texts = sizeWithBreaks(frame.duration) + sizeWithBreaks(frame.text);
        frame.breaks = texts != frame.duration.size() + frame.text.size();
        piece.size += frameMarkupSize(number.view(), FrameNumber(int(piece.frames.size())).view()) + texts;
        kept += frame.duration.size() + frame.text.size();
        piece.frames.push_back(frame);
    }
    piece.texts = QString(kept, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(piece.texts.data());
    const auto keep = [&out](QStringView &view) {
        char16_t *const at = out;
        put(out, view);
        view = QStringView(at, view.size());
    };
    for (NodePiece::Frame &frame : piece.frames) {
        keep(frame.duration);
        keep(frame.text);
    }
}

void writeNodePiece(const NodePiece &piece, int n, char16_t *out)
{
    const FrameNumber number(n);
    put(out, piece.opening);
    for (size_t k = 0; k < piece.frames.size(); ++k) {
        const FrameNumber frame{int(k)};
        put(out, FrameParagraph);
        put(out, number.view());
        *out++ = u'_';
        put(out, frame.view());
        put(out, FrameAnchor);
        put(out, number.view());
        *out++ = u'_';
        put(out, frame.view());
        put(out, FrameAnchorEnd);
        put(out, DurationOpening);
        put(out, number.view());
        *out++ = u'-';
        put(out, frame.view());
        put(out, DurationOpeningEnd);
        const NodePiece::Frame &texts = piece.frames[k];
        if (texts.breaks) {
            putWithBreaks(out, texts.duration);
            put(out, DurationEnd);
            putWithBreaks(out, texts.text);
        } else {
            put(out, texts.duration);
            put(out, DurationEnd);
            put(out, texts.text);
        }
    }
    put(out, piece.closing);
}

} // namespace

QVector<Node> nodesOf(const ProjectTree &tree)
{
    QVector<Node> nodes;
    for (const TreeNode *node : tree.nodesInOrder())
        nodes.append(Node{node->level(), node->name, node->file});
    return nodes;
}

QString head()
{
    return QStringLiteral(
        "<!DOCTYPE html><html><head><style type=\"text/css\">"
        ".q0{width:100%;text-align:center;font-weight:bold;}"
        ".q1{width:100%;text-align:center;}"
        ".q2{width:100%;text-align:right;}"
        ".q3{width:100%;text-align:justify;}"
        ".q4{color:#ff0000;}"
        ".q5{color:#0000ff;}"
        "</style></head><body>");
}

QString tail()
{
    return QStringLiteral("</body></html>");
}

QString lineBreaksToHtml(QString text)
{
    const qsizetype size = sizeWithBreaks(text);
    if (size == text.size())
        return text;
    QString html(size, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(html.data());
    putWithBreaks(out, text);
    return html;
}

SceneTexts sceneTexts(const QString &framesFolder, const QString &file, int n, bool workingCopyMode)
{
    SceneTexts out;
    const QString path = sceneFilePath(framesFolder, file, workingCopyMode);
    if (path.isEmpty()) {
        out.missingPath = framesFolder + file;
        return out;
    }
    const QString number = QString::number(n);
    for (const SceneFileReader::Placed &cell : loadCells(path)) {
        QStringView duration, text;
        if (!splitCell(cell.text, duration, text))
            continue; // frames without a duration do not use up a number
        const int k = int(out.fragments.size());
        out.fragments.append(DurationOpening + number + QLatin1Char('-') + QString::number(k) + DurationOpeningEnd
                             + duration + DurationEnd + text);
    }
    return out;
}

Result build(const QVector<Node> &nodes, const QString &framesFolder, bool workingCopyMode)
{
    Result result;

    // A large script is tens of megabytes. The files are read and each
    // node's piece measured side by side on the workers; then every piece
    // is written by a worker straight into its place in the one buffer, so
    // the text is written once and never copied. The first failure in the
    // tree's order is the one reported, as when the files were read one by
    // one.
    const int threads = QThread::idealThreadCount();
    std::vector<NodePiece> pieces(size_t(nodes.size()));
    parallelFor(int(nodes.size()), threads, [&](int n) {
        NodePiece &piece = pieces[size_t(n)];
        try {
            readNodePiece(piece, nodes[n], n, framesFolder, workingCopyMode);
        } catch (...) {
            piece.failure = std::current_exception();
        }
    });

    const QString start = head(), end = tail();
    qsizetype size = start.size();
    QSet<QString> reported;
    for (NodePiece &piece : pieces) {
        if (piece.failure)
            std::rethrow_exception(piece.failure);
        const QString &missing = piece.missingPath;
        if (!missing.isEmpty() && !reported.contains(missing)) {
            reported.insert(missing);
            result.missingPaths.append(missing);
        }
        piece.offset = size;
        size += piece.size;
    }

    QString &html = result.html;
    html = QString(size + end.size(), Qt::Uninitialized);
    char16_t *const text = reinterpret_cast<char16_t *>(html.data());
    preferLargePages(text, size_t(html.size()) * sizeof(char16_t));
    std::memcpy(text, start.utf16(), size_t(start.size()) * sizeof(char16_t));
    parallelFor(int(nodes.size()), threads, [&](int n) {
        NodePiece &piece = pieces[size_t(n)];
        writeNodePiece(piece, n, text + piece.offset);
        // What the scene kept goes back here, on the workers, not all at once
        // on the caller's thread.
        piece = NodePiece();
    });
    std::memcpy(text + size, end.utf16(), size_t(end.size()) * sizeof(char16_t));
    return result;
}

void appendNodeOpening(QString &html, QStringView number, const Node &node)
{
    html += u"<a name=\"";
    html += number;
    html += u"\"></a>";
    switch (node.level) {
    case 0:
        html += u"<br /><br /><br /><br /><p class=\"q0\" id=\"";
        break;
    case 1:
        html += u"<br /><br /><br /><p class=\"q1\" id=\"";
        break;
    default:
        html += u"<br /><p class=\"q1\" id=\"";
        break;
    }
    html += number;
    html += u"\">";
    html += node.name;
    if (node.level >= 2 && !node.file.isEmpty())
        html += u"</p><p><br />";
}

void appendFrameOpening(QString &html, QStringView number, QStringView frame)
{
    html += FrameParagraph;
    html += number;
    html += u'_';
    html += frame;
    html += FrameAnchor;
    html += number;
    html += u'_';
    html += frame;
    html += FrameAnchorEnd;
}

void appendNodeClosing(QString &html, QStringView number, const Node &node)
{
    html += u"</p>";
    if (node.level >= 2) {
        html += u"<p class=\"q2\"><a href=\"#";
        html += number;
        html += u"\">";
        html += QCoreApplication::translate("ScriptDocument", "К началу сцены").toHtmlEscaped();
        html += u"</a></p>";
    }
}

QString missingFileMessage(const QString &path)
{
    return QCoreApplication::translate("ScriptDocument", "Сценарий-загрузка нет файла: \r%1").arg(path);
}

QByteArray withByteOrderMark(const QString &html)
{
    // The mark first, then the text encoded straight behind it: a script is
    // tens of megabytes, and encoding it first would copy it all once more.
    // The room is for the worst case; what is never written costs no memory.
    QByteArray bytes(3 + html.size() * 3, Qt::Uninitialized);
    std::memcpy(bytes.data(), "\xEF\xBB\xBF", 3);
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    char *const end = encoder.appendToBuffer(bytes.data() + 3, html);
    // A lone surrogate: toUtf8 writes it as '?', which the file has always had.
    if (encoder.hasError())
        return QByteArray("\xEF\xBB\xBF") + html.toUtf8();
    bytes.truncate(end - bytes.constData());
    return bytes;
}

} // namespace ScriptDocument
