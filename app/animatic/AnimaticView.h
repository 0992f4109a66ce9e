#pragma once

#include <QImage>
#include <QWidget>

// `PaintBoxAnimatic`: the storyboard frame being played, scaled to fit with
// its proportions kept, on black. It only paints the image it is given.
class AnimaticView : public QWidget
{
    Q_OBJECT
public:
    explicit AnimaticView(QWidget *parent = nullptr);

    void setImage(const QImage &image);
    const QImage &image() const { return m_image; }
    // How often the view was painted (the playback benchmark counts them).
    qint64 paints() const { return m_paints; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
    qint64 m_paints = 0;
};
