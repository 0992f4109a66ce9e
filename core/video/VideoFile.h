#pragma once

#include <QByteArray>
#include <QString>

// The file a video is written into before it is complete. On Linux it is an
// unnamed file in the target folder (O_TMPFILE) that gets its name only in
// commit(), so a stopped, failed or killed export leaves nothing behind;
// elsewhere a hidden temporary name is renamed at the end and removed on the
// way out otherwise. An existing file of the target name is replaced in one
// step, and stays as it was until then.
class VideoFile
{
public:
    // Throws Failure when the folder cannot take a new file.
    explicit VideoFile(QString target);
    ~VideoFile();
    VideoFile(const VideoFile &) = delete;
    VideoFile &operator=(const VideoFile &) = delete;

    // The name libavformat opens for writing (and for reading back, when the
    // muxer moves its index to the front).
    const QByteArray &url() const { return m_url; }

    // Gives the written file its name. Throws Failure with the system's reason.
    void commit();

private:
    QString m_target;
    QByteArray m_url;
    QByteArray m_temporary; // named temporary, when there is one
    int m_fd = -1;          // the unnamed file, when there is one
    bool m_committed = false;
};
