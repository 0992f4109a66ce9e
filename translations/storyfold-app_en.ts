<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>AboutDialog</name>
    <message>
        <source>Программа создана в рамках открытого проекта Storyfold.
Storyfold — программа для создания раскадровок и расчёта времени сцен видео фильмов.
Для компоновки А4 разделённого на 9-ть частей текстами и рисунками.

%1
© Авторы проекта Storyfold</source>
        <translation>This program was made within the open Storyfold project.
Storyfold is a program for making storyboards and working out the running time of film scenes.
For laying out an A4 page divided into 9 parts with texts and drawings.

%1
© The Storyfold project authors</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
</context>
<context>
    <name>AnimaticPlayback</name>
    <message>
        <source>Сбой при просмотре аниматика: <byte value="xd"/></source>
        <translation>Failure while playing the animatic: <byte value="xd"/></translation>
    </message>
    <message>
        <source>Установки для просмотра аниматика</source>
        <translation>Animatic preview settings</translation>
    </message>
</context>
<context>
    <name>AnimaticVideoExport</name>
    <message>
        <source>Во время экспорта аниматика в видео был сбой: </source>
        <translation>The animatic video export failed: </translation>
    </message>
    <message>
        <source>Установки для экспорта аниматика в видео</source>
        <translation>Animatic video export settings</translation>
    </message>
    <message>
        <source>Экспорт аниматика в видео</source>
        <translation>Export animatic to video</translation>
    </message>
    <message>
        <source>Закончил экспорт аниматика в видео.</source>
        <translation>Finished exporting the animatic to video.</translation>
    </message>
    <message>
        <source>Экспорт аниматика в видео,<byte value="xd"/>может занимать много времени.<byte value="xd"/>Если потребуется прервать, нажмите ESC</source>
        <translation>Exporting the animatic to video<byte value="xd"/>may take a long time.<byte value="xd"/>To stop it, press ESC</translation>
    </message>
</context>
<context>
    <name>ColorPalette</name>
    <message>
        <source>Что-то не так при выборе цвета: <byte value="xd"/></source>
        <translation>Something went wrong while choosing a color: <byte value="xd"/></translation>
    </message>
    <message>
        <source>Что-то не так при назначении цвета: <byte value="xd"/></source>
        <translation>Something went wrong while assigning a color: <byte value="xd"/></translation>
    </message>
    <message>
        <source>Сбой при setPickers: <byte value="xd"/></source>
        <translation>Failure in setPickers: <byte value="xd"/></translation>
    </message>
    <message>
        <source>Назначает цвет (левая кнопка мыши контур, правая заливка)</source>
        <translation>Assigns a color (left mouse button: outline, right: fill)</translation>
    </message>
    <message>
        <source>Контур</source>
        <translation>Outline</translation>
    </message>
    <message>
        <source>Заливка</source>
        <translation>Fill</translation>
    </message>
</context>
<context>
    <name>CsvPreviewDialog</name>
    <message>
        <source>Импорт текстов из CSV</source>
        <translation>Import texts from CSV</translation>
    </message>
    <message>
        <source>Кадр</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>Было</source>
        <translation>Before</translation>
    </message>
    <message>
        <source>Станет</source>
        <translation>After</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>EditPopupMenu</name>
    <message>
        <source>Отменит&amp;ь</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>Копиров&amp;ать</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Выре&amp;зать</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>&amp;Вставить</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>Вы&amp;делить все...</source>
        <translation>Select &amp;All...</translation>
    </message>
    <message>
        <source>&amp;Удалить</source>
        <translation>&amp;Delete</translation>
    </message>
</context>
<context>
    <name>FrameEditor</name>
    <message>
        <source>правку кадра</source>
        <translation>frame edit</translation>
    </message>
    <message>
        <source>Графические файлы (*.bmp *.png *.jpg *.jpeg *.gif *.tif *.tiff *.ico *.xpm *.pbm *.pgm *.ppm *.webp);;*.* (*)</source>
        <translation>Image files (*.bmp *.png *.jpg *.jpeg *.gif *.tif *.tiff *.ico *.xpm *.pbm *.pgm *.ppm *.webp);;*.* (*)</translation>
    </message>
    <message>
        <source>вставку картинки</source>
        <translation>picture insertion</translation>
    </message>
</context>
<context>
    <name>FrameEditorPanel</name>
    <message>
        <source>Вставить картинку</source>
        <translation>Insert picture</translation>
    </message>
</context>
<context>
    <name>FramePictureImport</name>
    <message>
        <source>Откройте сцену, в которую нужно поместить изображения</source>
        <translation>Open the scene the pictures should go into</translation>
    </message>
    <message>
        <source>Вопрос</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Заменить картинки у кадров: %1?</source>
        <translation>Replace the pictures of frames %1?</translation>
    </message>
    <message>
        <source>Кадры из изображений</source>
        <translation>Frames from Pictures</translation>
    </message>
    <message>
        <source>Изображения загружаются в проект: %1</source>
        <translation>Loading pictures into the project: %1</translation>
    </message>
    <message>
        <source>В буфере обмена нет изображения</source>
        <translation>There is no picture on the clipboard</translation>
    </message>
    <message>
        <source>Кадры из изображений: выберите любое изображение папки</source>
        <translation>Frames from pictures: choose any picture of the folder</translation>
    </message>
    <message>
        <source>Графические файлы (*.bmp *.png *.jpg *.jpeg *.gif *.tif *.tiff *.webp);;*.* (*)</source>
        <translation>Image files (*.bmp *.png *.jpg *.jpeg *.gif *.tif *.tiff *.webp);;*.* (*)</translation>
    </message>
    <message>
        <source>вставку изображений</source>
        <translation>picture insertion</translation>
    </message>
    <message>
        <source>Что-то не так при загрузке изображения<byte value="xd"/></source>
        <translation>Something went wrong while loading the picture<byte value="xd"/></translation>
    </message>
</context>
<context>
    <name>GridDragSwap</name>
    <message>
        <source>Вопрос</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>перестановку кадров</source>
        <translation>frame swap</translation>
    </message>
</context>
<context>
    <name>GridMenuPanel</name>
    <message>
        <source>Установки</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>Добавить чистую страницу в сцену</source>
        <translation>Add a blank page to the scene</translation>
    </message>
    <message>
        <source>Редактор эпизодов и сцен</source>
        <translation>Episode and scene editor</translation>
    </message>
    <message>
        <source>Редактор времени и шпаргалок</source>
        <translation>Timing and notes editor</translation>
    </message>
    <message>
        <source>Графический редактор кадров</source>
        <translation>Frame painter</translation>
    </message>
    <message>
        <source>на страницу</source>
        <translation>go to page</translation>
    </message>
    <message>
        <source>с</source>
        <translation>from</translation>
    </message>
    <message>
        <source>по</source>
        <translation>to</translation>
    </message>
    <message>
        <source>вырезать кадры</source>
        <translation>cut frames</translation>
    </message>
    <message>
        <source>копировать кадры</source>
        <translation>copy frames</translation>
    </message>
    <message>
        <source>добавить из памяти</source>
        <translation>add from memory</translation>
    </message>
    <message>
        <source>заменить из памяти</source>
        <translation>replace from memory</translation>
    </message>
    <message>
        <source>вставить пустые</source>
        <translation>insert empty</translation>
    </message>
    <message>
        <source>очистить кадры</source>
        <translation>clear frames</translation>
    </message>
    <message>
        <source>удалить кадры</source>
        <translation>delete frames</translation>
    </message>
    <message>
        <source>добавить страницу</source>
        <translation>add page</translation>
    </message>
</context>
<context>
    <name>GridRangeCommands</name>
    <message>
        <source>удаление кадров</source>
        <translation>frame deletion</translation>
    </message>
    <message>
        <source>очистку кадров</source>
        <translation>frame clearing</translation>
    </message>
    <message>
        <source>копирование кадров</source>
        <translation>frame copy</translation>
    </message>
    <message>
        <source>вырезание кадров</source>
        <translation>frame cut</translation>
    </message>
    <message>
        <source>вставку пустых кадров</source>
        <translation>empty frame insertion</translation>
    </message>
    <message>
        <source>добавление страницы</source>
        <translation>page addition</translation>
    </message>
    <message>
        <source>вставку кадров</source>
        <translation>frame paste</translation>
    </message>
    <message>
        <source>замену кадров</source>
        <translation>frame replacement</translation>
    </message>
</context>
<context>
    <name>ImportCommands</name>
    <message>
        <source>Новый проект из сценария, сбой: <byte value="xd"/></source>
        <translation>New project from a screenplay failed: <byte value="xd"/></translation>
    </message>
    <message>
        <source>Новый проект из сценария</source>
        <translation>New Project from Screenplay</translation>
    </message>
    <message>
        <source>Сценарий Fountain (*.fountain *.spmd *.txt);;*.* (*)</source>
        <translation>Fountain screenplay (*.fountain *.spmd *.txt);;*.* (*)</translation>
    </message>
    <message>
        <source>Введите название проекта</source>
        <translation>Enter the project name</translation>
    </message>
    <message>
        <source>Проект из сценария записывается в папку %1</source>
        <translation>Writing the project from the screenplay into the folder %1</translation>
    </message>
    <message>
        <source>Импорт текстов из CSV, сбой: <byte value="xd"/></source>
        <translation>Importing texts from CSV failed: <byte value="xd"/></translation>
    </message>
    <message>
        <source>Откройте сцену, в которую нужно загрузить тексты кадров</source>
        <translation>Open the scene the frame texts should go into</translation>
    </message>
    <message>
        <source>Импорт текстов из CSV</source>
        <translation>Import texts from CSV</translation>
    </message>
    <message>
        <source>%1: тексты и длительности кадров уже такие</source>
        <translation>%1: the frame texts and durations are already these</translation>
    </message>
    <message>
        <source>тексты из CSV</source>
        <translation>texts from CSV</translation>
    </message>
    <message>
        <source>Кадров в монтаже: %1.<byte value="xd"/>Сцен изменится: %2.<byte value="xd"/>Новая длительность у кадров: %3.<byte value="xd"/>Новый порядок кадров в сценах: %4.</source>
        <translation>Frames in the cut: %1.<byte value="xd"/>Scenes to change: %2.<byte value="xd"/>Frames with a new duration: %3.<byte value="xd"/>Scenes with a new frame order: %4.</translation>
    </message>
    <message>
        <source><byte value="xd"/>Кадров нет в монтаже (остаются на своих местах): %1.</source>
        <translation><byte value="xd"/>Frames not in the cut (they stay where they are): %1.</translation>
    </message>
    <message>
        <source><byte value="xd"/>Клипов без кадра в раскадровке (пропущены): %1.</source>
        <translation><byte value="xd"/>Clips without a frame in the storyboard (skipped): %1.</translation>
    </message>
    <message>
        <source>Импорт монтажного листа, сбой: <byte value="xd"/></source>
        <translation>Importing the edit list failed: <byte value="xd"/></translation>
    </message>
    <message>
        <source>Откройте проект, в который нужно принять монтаж</source>
        <translation>Open the project that should take the cut</translation>
    </message>
    <message>
        <source>Импорт монтажного листа</source>
        <translation>Import Edit List</translation>
    </message>
    <message>
        <source>Монтажные листы (*.edl *.otio *.xml *.mlt);;*.* (*)</source>
        <translation>Edit lists (*.edl *.otio *.xml *.mlt);;*.* (*)</translation>
    </message>
    <message>
        <source>Монтаж не меняет раскадровку:<byte value="xd"/>%1</source>
        <translation>The cut does not change the storyboard:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>Принять монтаж?</source>
        <translation>%1<byte value="xd"/>Take the cut?</translation>
    </message>
    <message>
        <source>импорт монтажного листа</source>
        <translation>edit list import</translation>
    </message>
</context>
<context>
    <name>IntegrationMenu</name>
    <message>
        <source>Раширение *.rka уже привязано.<byte value="xd"/>Можете открывать раскадровку кликом из браузера.</source>
        <translation>The *.rka extension is now associated.<byte value="xd"/>You can open a storyboard by clicking it in the file browser.</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Новая раскадровка</source>
        <translation>New storyboard</translation>
    </message>
    <message>
        <source>О&amp;ткрыть</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Сохранить как</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>Экспортировать в CSV</source>
        <translation>Export to CSV</translation>
    </message>
    <message>
        <source>Новый проект из сценария…</source>
        <translation>New project from screenplay…</translation>
    </message>
    <message>
        <source>Импорт текстов из CSV…</source>
        <translation>Import texts from CSV…</translation>
    </message>
    <message>
        <source>Импорт монтажного листа…</source>
        <translation>Import edit list…</translation>
    </message>
    <message>
        <source>Отступы при печати</source>
        <translation>Print margins</translation>
    </message>
    <message>
        <source>Печатать раскадровку</source>
        <translation>Print storyboard</translation>
    </message>
    <message>
        <source>Экспорт в PDF…</source>
        <translation>Export to PDF…</translation>
    </message>
    <message>
        <source>Экспорт в секвенцию страниц</source>
        <translation>Export to page sequence</translation>
    </message>
    <message>
        <source>Экспорт в секвенцию кадров</source>
        <translation>Export to frame sequence</translation>
    </message>
    <message>
        <source>Экспорт монтажного листа…</source>
        <translation>Export edit list…</translation>
    </message>
    <message>
        <source>Экспорт аниматика в видео…</source>
        <translation>Export animatic to video…</translation>
    </message>
    <message>
        <source>В&amp;ыход</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>Раскадровка</source>
        <translation>Storyboard</translation>
    </message>
    <message>
        <source>Редактор эпизодов и сцен</source>
        <translation>Episode and scene editor</translation>
    </message>
    <message>
        <source> Графический редактор кадров</source>
        <translation> Frame painter</translation>
    </message>
    <message>
        <source>Редактор времени и шпаргалок</source>
        <translation>Timing and notes editor</translation>
    </message>
    <message>
        <source>Информация о произведении</source>
        <translation>Work information</translation>
    </message>
    <message>
        <source>Посчитать время фильма/сцены</source>
        <translation>Work out the running time of the film/scene</translation>
    </message>
    <message>
        <source>Просмотр аниматика</source>
        <translation>Animatic preview</translation>
    </message>
    <message>
        <source>Установки</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>Вставить изображение</source>
        <translation>Paste image</translation>
    </message>
    <message>
        <source>Кадры из изображений…</source>
        <translation>Frames from pictures…</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Информация</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Проверить обновления</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <source>Создать ярлык на рабочем столе</source>
        <translation>Create desktop shortcut</translation>
    </message>
    <message>
        <source>Привязать расширение *.rka к Storyfold</source>
        <translation>Associate *.rka files with Storyfold</translation>
    </message>
</context>
<context>
    <name>MessageBoxDialogs</name>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>OutputCommands</name>
    <message>
        <source>не найден принтер</source>
        <translation>printer not found</translation>
    </message>
    <message>
        <source>принтер готов к печати</source>
        <translation>printer ready</translation>
    </message>
    <message>
        <source>принтер печатает</source>
        <translation>printer printing</translation>
    </message>
    <message>
        <source>печать остановлена</source>
        <translation>printing stopped</translation>
    </message>
    <message>
        <source>Установки страницы в миллиметрах</source>
        <translation>Page setup in millimeters</translation>
    </message>
    <message>
        <source>Установки страницы в дюймах</source>
        <translation>Page setup in inches</translation>
    </message>
    <message>
        <source>Установки страницы в пунктах</source>
        <translation>Page setup in points</translation>
    </message>
    <message>
        <source>Установки страницы</source>
        <translation>Page setup</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>По окончании - это сообщение исчезнет</source>
        <translation>%1<byte value="xd"/>This message disappears when the work is done</translation>
    </message>
    <message>
        <source>… и ещё %1</source>
        <translation>… and %1 more</translation>
    </message>
    <message>
        <source>Не всё удалось вывести как есть:<byte value="xd"/>%1</source>
        <translation>Not everything could be output as it is:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>Экспорт - остановлен.</source>
        <translation>Export stopped.</translation>
    </message>
    <message>
        <source>%1 %2 стр. № %3 %4</source>
        <translation>%1 %2 page %3 %4</translation>
    </message>
    <message>
        <source>Сбой при печати: <byte value="xd"/></source>
        <translation>Printing failed: <byte value="xd"/></translation>
    </message>
    <message>
        <source>Установка объёма печати раскадровки</source>
        <translation>Storyboard print range</translation>
    </message>
    <message>
        <source>Принтер - не готов к печати</source>
        <translation>The printer is not ready</translation>
    </message>
    <message>
        <source>Печать может занимать много времени. <byte value="xd"/>Если потребуется прервать, то нажмите ESC</source>
        <translation>Printing may take a long time. <byte value="xd"/>To stop it, press ESC</translation>
    </message>
    <message>
        <source>Печать - принудительно остановлена.</source>
        <translation>Printing was stopped.</translation>
    </message>
    <message>
        <source>%1 - закончил работу</source>
        <translation>%1 - finished</translation>
    </message>
    <message>
        <source>Во время экспорта секвенции был сбой: </source>
        <translation>The sequence export failed: </translation>
    </message>
    <message>
        <source>Установки для экспорта в секвенцию страниц</source>
        <translation>Page sequence export settings</translation>
    </message>
    <message>
        <source>Установки для экспорта в секвенцию кадров</source>
        <translation>Frame sequence export settings</translation>
    </message>
    <message>
        <source>Экспорт в секвенцию страниц,<byte value="xd"/>может занимать много времени. <byte value="xd"/>Если потребуется прервать, нажмите ESC</source>
        <translation>Exporting to a page sequence<byte value="xd"/>may take a long time. <byte value="xd"/>To stop it, press ESC</translation>
    </message>
    <message>
        <source>Экспорт в секвенцию кадров,<byte value="xd"/>может занимать много времени.<byte value="xd"/>Если потребуется прервать, нажмите ESC</source>
        <translation>Exporting to a frame sequence<byte value="xd"/>may take a long time.<byte value="xd"/>To stop it, press ESC</translation>
    </message>
    <message>
        <source>Закончил экспорт в секвенцию страниц.</source>
        <translation>Finished exporting the page sequence.</translation>
    </message>
    <message>
        <source>Закончил экспорт в секвенцию кадров.</source>
        <translation>Finished exporting the frame sequence.</translation>
    </message>
    <message>
        <source>Во время экспорта в PDF был сбой: </source>
        <translation>The PDF export failed: </translation>
    </message>
    <message>
        <source>Установки для экспорта в PDF</source>
        <translation>PDF export settings</translation>
    </message>
    <message>
        <source>Экспорт в PDF</source>
        <translation>Export to PDF</translation>
    </message>
    <message>
        <source>Экспорт в PDF,<byte value="xd"/>может занимать много времени.<byte value="xd"/>Если потребуется прервать, нажмите ESC</source>
        <translation>Exporting to PDF<byte value="xd"/>may take a long time.<byte value="xd"/>To stop it, press ESC</translation>
    </message>
    <message>
        <source>Закончил экспорт в PDF.</source>
        <translation>Finished exporting to PDF.</translation>
    </message>
</context>
<context>
    <name>PageScroll</name>
    <message>
        <source>страница № %1</source>
        <translation>page %1</translation>
    </message>
</context>
<context>
    <name>PaintBox</name>
    <message>
        <source>Сбой при нажатии </source>
        <translation>Failure on press </translation>
    </message>
    <message>
        <source>Что-то не так при заливке </source>
        <translation>Something went wrong while filling </translation>
    </message>
    <message>
        <source>Что-то не так при контуре </source>
        <translation>Something went wrong while drawing the outline </translation>
    </message>
    <message>
        <source>Сбой при замене цвета <byte value="xd"/></source>
        <translation>Failure while replacing a color <byte value="xd"/></translation>
    </message>
    <message>
        <source>ММ непредвиденный сбой: </source>
        <translation>Mouse move, unexpected failure: </translation>
    </message>
    <message>
        <source>Сбой при масштабировании: <byte value="xd"/></source>
        <translation>Failure while zooming: <byte value="xd"/></translation>
    </message>
    <message>
        <source>Сбой при изменении размера: <byte value="xd"/></source>
        <translation>Failure while resizing: <byte value="xd"/></translation>
    </message>
    <message>
        <source>Давление не сообщается.</source>
        <translation>Pen pressure is not reported.</translation>
    </message>
</context>
<context>
    <name>PainterLauncher</name>
    <message>
        <source>Что-то не так, при загрузке изображения для рисования<byte value="xd"/></source>
        <translation>Something went wrong while loading the picture for drawing<byte value="xd"/></translation>
    </message>
    <message>
        <source>Рисунок кадра &quot;%1&quot; не найден.<byte value="xd"/>Открыт чистый лист; при сохранении рисунок получит новое имя.</source>
        <translation>The frame picture &quot;%1&quot; was not found.<byte value="xd"/>A blank page is open; when saved, the picture gets a new name.</translation>
    </message>
    <message>
        <source>Не удалось прочитать рисунок кадра &quot;%1&quot;: %2<byte value="xd"/>Открыт чистый лист; этот файл не будет перезаписан, при сохранении рисунок получит новое имя.</source>
        <translation>Could not read the frame picture &quot;%1&quot;: %2<byte value="xd"/>A blank page is open; that file will not be overwritten, and when saved the picture gets a new name.</translation>
    </message>
    <message>
        <source>Рисунок кадра &quot;%1&quot; в этом формате не записывается; при сохранении он получит новое имя.</source>
        <translation>The frame picture &quot;%1&quot; cannot be written in its format; when saved, it gets a new name.</translation>
    </message>
    <message>
        <source>рисунок кадра</source>
        <translation>frame picture</translation>
    </message>
</context>
<context>
    <name>PainterToolBar</name>
    <message>
        <source>Берёт цвет (клавиша 9) (левая кнопка мыши контур, правая заливка)</source>
        <translation>Picks a color (key 9) (left mouse button: outline, right: fill)</translation>
    </message>
    <message>
        <source>Перемещать (клавиша 0) </source>
        <translation>Move (key 0) </translation>
    </message>
    <message>
        <source>Размер контура</source>
        <translation>Stroke size</translation>
    </message>
    <message>
        <source>Прозрачность</source>
        <translation>Opacity</translation>
    </message>
</context>
<context>
    <name>PreferencesDialog</name>
    <message>
        <source>Установки</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>Автоматически проверять обновление</source>
        <translation>Check for updates automatically</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>First name</translation>
    </message>
    <message>
        <source>Фамилия</source>
        <translation>Last name</translation>
    </message>
    <message>
        <source>Отчество</source>
        <translation>Middle name</translation>
    </message>
    <message>
        <source>Экспорт секвенции в PNG (иначе в BMP)</source>
        <translation>Export sequences as PNG (otherwise BMP)</translation>
    </message>
    <message>
        <source>Префикс, для секвенций</source>
        <translation>Prefix for sequences</translation>
    </message>
    <message>
        <source>Названия для частей</source>
        <translation>Name for parts</translation>
    </message>
    <message>
        <source>Названия для эпизодов</source>
        <translation>Name for episodes</translation>
    </message>
    <message>
        <source>Названия для сцен</source>
        <translation>Name for scenes</translation>
    </message>
    <message>
        <source>Автосохранение </source>
        <translation>Autosave </translation>
    </message>
    <message>
        <source>Размер шрифта печати</source>
        <translation>Print font size</translation>
    </message>
    <message>
        <source>Фильм, кадров в секунду</source>
        <translation>Film, frames per second</translation>
    </message>
    <message>
        <source>Ок</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Растягивать вставленные изображения на весь кадр (без полей)</source>
        <translation>Stretch pictures brought in over the whole frame (no margins)</translation>
    </message>
    <message>
        <source>Как в системе</source>
        <translation>As the system</translation>
    </message>
    <message>
        <source>Язык интерфейса</source>
        <translation>Interface language</translation>
    </message>
    <message>
        <source>Язык меняется при следующем запуске программы.</source>
        <translation>The language changes the next time the program starts.</translation>
    </message>
</context>
<context>
    <name>PrinterSheets</name>
    <message>
        <source>Раскадровка</source>
        <translation>Storyboard</translation>
    </message>
    <message>
        <source>Раскадровка %1</source>
        <translation>Storyboard %1</translation>
    </message>
    <message>
        <source>Принтер - не готов к печати</source>
        <translation>The printer is not ready</translation>
    </message>
</context>
<context>
    <name>RecentFilesMenu</name>
    <message>
        <source>Последние файлы</source>
        <translation>Recent files</translation>
    </message>
</context>
<context>
    <name>ReportCommand</name>
    <message>
        <source>нет файла сцены &quot;%1&quot;: %2</source>
        <translation>no scene file &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>SceneToolBar</name>
    <message>
        <source>Сохранить раскадровку</source>
        <translation>Save storyboard</translation>
    </message>
    <message>
        <source>Добавить часть, сцену, эпизод</source>
        <translation>Add part, scene, episode</translation>
    </message>
    <message>
        <source>Удалить часть, сцену, эпизод</source>
        <translation>Delete part, scene, episode</translation>
    </message>
    <message>
        <source>Переименовать сцены и эпизоды - по порядку</source>
        <translation>Rename scenes and episodes - in order</translation>
    </message>
    <message>
        <source>Свернуть / развернуть</source>
        <translation>Collapse / expand</translation>
    </message>
    <message>
        <source>пусто</source>
        <translation>empty</translation>
    </message>
</context>
<context>
    <name>ScriptCommand</name>
    <message>
        <source>Не могу записать файл %1: %2</source>
        <translation>Cannot write the file %1: %2</translation>
    </message>
    <message>
        <source>storyfold script: нет файла сцены: %1</source>
        <translation>storyfold script: no scene file: %1</translation>
    </message>
</context>
<context>
    <name>ScriptNavigator</name>
    <message>
        <source>Открытие файла, сбой: <byte value="xd"/></source>
        <translation>Opening the file failed: <byte value="xd"/></translation>
    </message>
</context>
<context>
    <name>ScriptView</name>
    <message>
        <source>Выделить всё</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
</context>
<context>
    <name>SettingsBinding</name>
    <message>
        <source>не могу создать папку установок %1</source>
        <translation>cannot create the preferences folder %1</translation>
    </message>
</context>
<context>
    <name>StoryboardGridView</name>
    <message>
        <source>Сбой, при перерисовке страницы-таблицы: <byte value="xd"/></source>
        <translation>Failure while redrawing the page grid: <byte value="xd"/></translation>
    </message>
</context>
<context>
    <name>TFormAnimatic</name>
    <message>
        <source>Просмотр аниматика</source>
        <translation>Animatic preview</translation>
    </message>
    <message>
        <source>Предыдущая сцена (PgUp)</source>
        <translation>Previous scene (PgUp)</translation>
    </message>
    <message>
        <source>Предыдущий кадр (←)</source>
        <translation>Previous frame (←)</translation>
    </message>
    <message>
        <source>Пуск и пауза (пробел)</source>
        <translation>Play and pause (Space)</translation>
    </message>
    <message>
        <source>Следующий кадр (→)</source>
        <translation>Next frame (→)</translation>
    </message>
    <message>
        <source>Следующая сцена (PgDn)</source>
        <translation>Next scene (PgDn)</translation>
    </message>
    <message>
        <source>Повтор</source>
        <translation>Loop</translation>
    </message>
    <message>
        <source>Повторять по кругу (L)</source>
        <translation>Play in a loop (L)</translation>
    </message>
    <message>
        <source>Нет кадров</source>
        <translation>No frames</translation>
    </message>
    <message>
        <source>%1, кадр %2</source>
        <translation>%1, frame %2</translation>
    </message>
</context>
<context>
    <name>TFormExportPages</name>
    <message>
        <source>Экспортировать все: части, эпизоды и сцены.</source>
        <translation>Export everything: parts, episodes and scenes.</translation>
    </message>
    <message>
        <source>Экспортировать активную часть и входящие в неё эпизоды, сцены.</source>
        <translation>Export the active part with its episodes and scenes.</translation>
    </message>
    <message>
        <source>Экспортировать активный эпизод и входящие в него сцены.</source>
        <translation>Export the active episode with its scenes.</translation>
    </message>
    <message>
        <source>Экспортировать только активную сцену.</source>
        <translation>Export only the active scene.</translation>
    </message>
    <message>
        <source>Отсчёт начинать с </source>
        <translation>Start counting from page </translation>
    </message>
    <message>
        <source>страницы</source>
        <translation>on</translation>
    </message>
    <message>
        <source>Ок</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>Раскадровка</source>
        <translation>Storyboard</translation>
    </message>
    <message>
        <source>Сценарий</source>
        <translation>Script</translation>
    </message>
    <message>
        <source>готово</source>
        <translation>done</translation>
    </message>
    <message>
        <source>Обновление последних файлов сбой: <byte value="xd"/></source>
        <translation>Updating the recent files failed: <byte value="xd"/></translation>
    </message>
    <message>
        <source>Не могу прочитать установки программы: <byte value="xd"/></source>
        <translation>Cannot read the program preferences: <byte value="xd"/></translation>
    </message>
    <message>
        <source>Сбой при закрытии программы: <byte value="xd"/></source>
        <translation>Failure while closing the program: <byte value="xd"/></translation>
    </message>
</context>
<context>
    <name>TFormPaint</name>
    <message>
        <source>Что-то не так при клике на кнопки: <byte value="xd"/></source>
        <translation>Something went wrong on a button click: <byte value="xd"/></translation>
    </message>
    <message>
        <source>Что-то не так при переключении кнопки: <byte value="xd"/></source>
        <translation>Something went wrong while switching a button: <byte value="xd"/></translation>
    </message>
    <message>
        <source>Сбой при назначении размера и прозрачности: <byte value="xd"/></source>
        <translation>Failure while setting the size and opacity: <byte value="xd"/></translation>
    </message>
    <message>
        <source>Сбой при выборе кальки</source>
        <translation>Failure while choosing the tracing mode</translation>
    </message>
    <message>
        <source>Что-то не так при объединении кальки: <byte value="xd"/></source>
        <translation>Something went wrong while merging the tracing layers: <byte value="xd"/></translation>
    </message>
    <message>
        <source>Что-то не так при закрытии редактора: <byte value="xd"/></source>
        <translation>Something went wrong while closing the painter: <byte value="xd"/></translation>
    </message>
    <message>
        <source>Что-то не так при нажатии на кнопку сохранения: <byte value="xd"/></source>
        <translation>Something went wrong on the save button: <byte value="xd"/></translation>
    </message>
    <message>
        <source>Что-то не так, при открытии редактора: </source>
        <translation>Something went wrong while opening the painter: </translation>
    </message>
    <message>
        <source>Сбой при нажатии клавиши: <byte value="xd"/></source>
        <translation>Failure on a key press: <byte value="xd"/></translation>
    </message>
    <message>
        <source>Сбой при работе с буфером обмена: <byte value="xd"/></source>
        <translation>Failure while using the clipboard: <byte value="xd"/></translation>
    </message>
    <message>
        <source>Сбой при отмене или очистке: <byte value="xd"/></source>
        <translation>Failure while undoing or clearing: <byte value="xd"/></translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Вернуть</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Вырезать</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Вставить</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>TFormReportTime</name>
    <message>
        <source>Время</source>
        <translation>Running time</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TFormSavePicDialog</name>
    <message>
        <source>Сохранить изображение?</source>
        <translation>Save the picture?</translation>
    </message>
    <message>
        <source>сохранить только первый слой</source>
        <translation>save only the first layer</translation>
    </message>
    <message>
        <source>сохранить только второй слой</source>
        <translation>save only the second layer</translation>
    </message>
    <message>
        <source>сохранить в режиме кальки</source>
        <translation>save in tracing mode</translation>
    </message>
    <message>
        <source>сохранить в прозрачном режиме </source>
        <translation>save in transparent mode </translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TFormScenes</name>
    <message>
        <source>Редактор эпизодов и сцен</source>
        <translation>Episode and scene editor</translation>
    </message>
    <message>
        <source>добавление сцены</source>
        <translation>scene addition</translation>
    </message>
    <message>
        <source>Сбой при удалении нода: <byte value="xd"/></source>
        <translation>Deleting the node failed: <byte value="xd"/></translation>
    </message>
    <message>
        <source>удаление</source>
        <translation>deletion</translation>
    </message>
    <message>
        <source>перенумерацию</source>
        <translation>renumbering</translation>
    </message>
    <message>
        <source>Сбой при открытии файла: <byte value="xd"/></source>
        <translation>Failure while opening the file: <byte value="xd"/></translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>перемещение</source>
        <translation>move</translation>
    </message>
    <message>
        <source>переименование</source>
        <translation>renaming</translation>
    </message>
</context>
<context>
    <name>TFormUserArt</name>
    <message>
        <source>Информация о произведении</source>
        <translation>Work information</translation>
    </message>
    <message>
        <source>дата создания</source>
        <translation>creation date</translation>
    </message>
    <message>
        <source>ФИО авторов и/или исполнителей</source>
        <translation>full names of the authors and/or performers</translation>
    </message>
    <message>
        <source>название произведения</source>
        <translation>title of the work</translation>
    </message>
    <message>
        <source>информация</source>
        <translation>information</translation>
    </message>
    <message>
        <source>копирайт</source>
        <translation>copyright</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>информацию о произведении</source>
        <translation>work information</translation>
    </message>
</context>
<context>
    <name>TimelineExportMenu</name>
    <message>
        <source>Во время экспорта монтажного листа был сбой: </source>
        <translation>The edit list export failed: </translation>
    </message>
    <message>
        <source>Установки для экспорта монтажного листа</source>
        <translation>Edit list export settings</translation>
    </message>
    <message>
        <source>Экспорт монтажного листа</source>
        <translation>Export edit list</translation>
    </message>
    <message>
        <source>Монтажный лист пишется в файл .edl, .otio, .xml или .mlt</source>
        <translation>An edit list is written to an .edl, .otio, .xml or .mlt file</translation>
    </message>
    <message>
        <source>Закончил экспорт монтажного листа.</source>
        <translation>Finished exporting the edit list.</translation>
    </message>
    <message>
        <source>Экспорт монтажного листа,<byte value="xd"/>может занимать много времени.<byte value="xd"/>Если потребуется прервать, нажмите ESC</source>
        <translation>Exporting the edit list<byte value="xd"/>may take a long time.<byte value="xd"/>To stop it, press ESC</translation>
    </message>
</context>
<context>
    <name>ToolTable</name>
    <message>
        <source>Карандаш</source>
        <translation>Pencil</translation>
    </message>
    <message>
        <source>карандаш</source>
        <translation>pencil</translation>
    </message>
    <message>
        <source>Ластик</source>
        <translation>Eraser</translation>
    </message>
    <message>
        <source>ластик</source>
        <translation>eraser</translation>
    </message>
    <message>
        <source>Стрелки</source>
        <translation>Arrows</translation>
    </message>
    <message>
        <source>стрелки</source>
        <translation>arrows</translation>
    </message>
    <message>
        <source>Перо</source>
        <translation>Pen</translation>
    </message>
    <message>
        <source>перо</source>
        <translation>pen</translation>
    </message>
    <message>
        <source>Рейсфедер</source>
        <translation>Ruling pen</translation>
    </message>
    <message>
        <source>ресфедер</source>
        <translation>ruling pen</translation>
    </message>
    <message>
        <source>Контур</source>
        <translation>Outline</translation>
    </message>
    <message>
        <source>контур</source>
        <translation>outline</translation>
    </message>
    <message>
        <source>Заливка</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>заливка</source>
        <translation>fill</translation>
    </message>
    <message>
        <source>Замена цвета</source>
        <translation>Color replace</translation>
    </message>
    <message>
        <source>замена цвета</source>
        <translation>color replace</translation>
    </message>
    <message>
        <source>рамка ( + Ctrl = квадрат )</source>
        <translation>box ( + Ctrl = square )</translation>
    </message>
    <message>
        <source>выделение box</source>
        <translation>box selection</translation>
    </message>
    <message>
        <source>овал ( + Ctrl = круг )</source>
        <translation>oval ( + Ctrl = circle )</translation>
    </message>
    <message>
        <source>выделение круг</source>
        <translation>oval selection</translation>
    </message>
    <message>
        <source>Рисунок</source>
        <translation>Drawing</translation>
    </message>
    <message>
        <source>выбрано неизвестно что, это возможно сбой</source>
        <translation>an unknown tool is chosen, this may be a failure</translation>
    </message>
</context>
<context>
    <name>TracingMenu</name>
    <message>
        <source>Калька</source>
        <translation>Tracing paper</translation>
    </message>
    <message>
        <source>только первый слой</source>
        <translation>only the first layer</translation>
    </message>
    <message>
        <source>только второй слой</source>
        <translation>only the second layer</translation>
    </message>
    <message>
        <source>режим кальки</source>
        <translation>tracing mode</translation>
    </message>
    <message>
        <source>прозрачный режим</source>
        <translation>transparent mode</translation>
    </message>
    <message>
        <source>объединить видимое в 1 слой</source>
        <translation>merge the visible into 1 layer</translation>
    </message>
</context>
<context>
    <name>UndoActions</name>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Отменить %1</source>
        <translation>Undo %1</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Повторить %1</source>
        <translation>Redo %1</translation>
    </message>
</context>
<context>
    <name>UpdateCheck</name>
    <message>
        <source>Сервер обновлений недоступен: %1</source>
        <translation>The update server is unreachable: %1</translation>
    </message>
    <message>
        <source>Щёлкните, чтобы прервать загрузку обновления</source>
        <translation>Click to stop downloading the update</translation>
    </message>
</context>
<context>
    <name>WorkProgressDialog</name>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Останавливается…</source>
        <translation>Stopping…</translation>
    </message>
</context>
</TS>
