#include "script/ScriptDocument.h"

#include "base/Failure.h"
#include "base/ParallelFor.h"
#include "base/ProjectLayout.h"
#include "formats/SceneFileReader.h"
#include "model/FrameCell.h"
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

SceneFileReader::Scene loadScene(const QString &path)
{
    try {
        return SceneFileReader::readFile(path);
    } catch (const Failure &failure) {
        throw Failure(QFileInfo(path).fileName() + QLatin1String(": ") + failure.text());
    }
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
    const auto isBreak = [](QChar c) { return c == u'\r' || c == u'\n'; };
    if (std::none_of(text.cbegin(), text.cend(), isBreak))
        return text;
    const QString br = QStringLiteral("<br />");
    text.replace(QLatin1String("\r\n"), br);
    text.replace(QLatin1Char('\r'), br);
    text.replace(QLatin1Char('\n'), br);
    return text;
}

SceneTexts sceneTexts(const QString &framesFolder, const QString &file, int n, bool workingCopyMode)
{
    SceneTexts out;
    const QString path = sceneFilePath(framesFolder, file, workingCopyMode);
    if (path.isEmpty()) {
        out.missingPath = framesFolder + file;
        return out;
    }
    const SceneFileReader::Scene scene = loadScene(path);
    if (scene.projectFile)
        return out;
    // Cells are placed the way the grid places them, so the script shows what
    // the grid shows even for a file that lists a place twice.
    const QVector<QString> frames = scene.frames();
    const QString number = QString::number(n);
    for (const QString &text : frames) {
        if (text.isEmpty())
            continue;
        const FrameCell cell = FrameCell::parse(text);
        if (!cell.hasDuration)
            continue; // frames without a duration do not use up a number
        const int k = int(out.fragments.size());
        out.fragments.append(QLatin1String("<i class=\"q2\" id=\"") + number + QLatin1Char('-') + QString::number(k)
                             + QLatin1String("\">") + cell.duration + QLatin1String("</i><br />") + cell.text);
    }
    return out;
}

Result build(const QVector<Node> &nodes, const QString &framesFolder, bool workingCopyMode)
{
    Result result;

    // All scenes are read first, so that the document is written into one
    // buffer of the right size: a large script is tens of megabytes. The
    // files are read side by side; what a scene holds, or why it could not
    // be read, waits in its own slot, and the first failure in the tree's
    // order is the one reported, as when they were read one by one.
    struct Read
    {
        SceneTexts texts;
        std::exception_ptr failure;
    };
    std::vector<Read> read(size_t(nodes.size()));
    parallelFor(int(nodes.size()), QThread::idealThreadCount(), [&](int n) {
        const Node &node = nodes[n];
        if (node.level < 2 || node.file.isEmpty())
            return;
        Read &slot = read[size_t(n)];
        try {
            slot.texts = sceneTexts(framesFolder, node.file, n, workingCopyMode);
            for (QString &fragment : slot.texts.fragments)
                fragment = lineBreaksToHtml(std::move(fragment));
        } catch (...) {
            slot.failure = std::current_exception();
        }
    });

    std::vector<QStringList> frameTexts(size_t(nodes.size()));
    qsizetype size = head().size() + tail().size();
    QSet<QString> reported;
    for (int n = 0; n < nodes.size(); ++n) {
        size += nodes[n].name.size() + 160;
        Read &slot = read[size_t(n)];
        if (slot.failure)
            std::rethrow_exception(slot.failure);
        const QString &missing = slot.texts.missingPath;
        if (!missing.isEmpty() && !reported.contains(missing)) {
            reported.insert(missing);
            result.missingPaths.append(missing);
        }
        for (const QString &fragment : slot.texts.fragments)
            size += fragment.size() + 80;
        frameTexts[size_t(n)] = std::move(slot.texts.fragments);
    }

    QString &html = result.html;
    html.reserve(size);
    html += head();
    for (int n = 0; n < nodes.size(); ++n) {
        const Node &node = nodes[n];
        const QString number = QString::number(n);
        appendNodeOpening(html, number, node);
        if (node.level >= 2 && !node.file.isEmpty()) {
            const QStringList &fragments = frameTexts[size_t(n)];
            for (int j = 0; j < fragments.size(); ++j) {
                appendFrameOpening(html, number, FrameNumber(j).view());
                html += fragments[j];
            }
        }
        appendNodeClosing(html, number, node);
    }
    html += tail();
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
    html += u"</p><p class=\"q3\" id=\"";
    html += number;
    html += u'_';
    html += frame;
    html += u"\"><a name=\"";
    html += number;
    html += u'_';
    html += frame;
    html += u"\"></a>";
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
