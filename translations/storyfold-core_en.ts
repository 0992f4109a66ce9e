<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>AtomicFile</name>
    <message>
        <source>Не удалось записать файл &quot;%1&quot;: %2</source>
        <translation>Could not write the file &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>AtomicFileWriter</name>
    <message>
        <source>на диске не хватает места (%1)</source>
        <translation>not enough space on the disk (%1)</translation>
    </message>
    <message>
        <source>на диске не хватает места: файл больше допустимого размера (%1)</source>
        <translation>not enough space on the disk: the file is larger than allowed (%1)</translation>
    </message>
    <message>
        <source>это символическая ссылка; через ссылку программа не пишет</source>
        <translation>it is a symbolic link; the program does not write through links</translation>
    </message>
    <message>
        <source>это папка, а не файл</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <source>это не обычный файл (канал, устройство или сокет)</source>
        <translation>it is not a regular file (a pipe, a device or a socket)</translation>
    </message>
    <message>
        <source>файл можно открыть только для записи</source>
        <translation>the file can only be opened for writing</translation>
    </message>
    <message>
        <source>не удалось создать временный файл</source>
        <translation>could not create a temporary file</translation>
    </message>
    <message>
        <source>файл не открыт</source>
        <translation>the file is not open</translation>
    </message>
    <message>
        <source>файл уже записан</source>
        <translation>the file has already been written</translation>
    </message>
</context>
<context>
    <name>Blake2bHash</name>
    <message>
        <source>библиотека libsodium не запускается</source>
        <translation>the libsodium library does not start</translation>
    </message>
</context>
<context>
    <name>BoundedFetch</name>
    <message>
        <source>сервер не ответил полностью за %1 с</source>
        <translation>the server did not answer completely within %1 s</translation>
    </message>
    <message>
        <source>ответ сервера длиннее %1 байт</source>
        <translation>the server&apos;s answer is longer than %1 bytes</translation>
    </message>
</context>
<context>
    <name>ContourTool</name>
    <message>
        <source>Много точек - остановлено</source>
        <translation>Too many points - stopped</translation>
    </message>
</context>
<context>
    <name>CsvFrameTexts</name>
    <message>
        <source>прочитано кадров: %1, изменится: %2, добавится строк раскадровки: %3 (кадров: %4)</source>
        <translation>frames read: %1, to change: %2, storyboard rows to add: %3 (frames: %4)</translation>
    </message>
    <message>
        <source>длительность «%1» не число вида 2,05</source>
        <translation>duration &quot;%1&quot; is not a number like 2,05</translation>
    </message>
    <message>
        <source>полей %1: ожидаются три кадра в строке, как пишет экспорт в CSV, или строка заголовка со столбцом «Текст»</source>
        <translation>%1 fields: expected three frames per row, as the CSV export writes them, or a header row with a &quot;Text&quot; column</translation>
    </message>
    <message>
        <source>%1: больше %2 строк раскадровки</source>
        <translation>%1: more than %2 storyboard rows</translation>
    </message>
</context>
<context>
    <name>CsvSceneImport</name>
    <message>
        <source>%1: не удалось удалить</source>
        <translation>%1: could not delete</translation>
    </message>
    <message>
        <source>%1: не удалось сохранить прежнюю версию</source>
        <translation>%1: could not keep the previous version</translation>
    </message>
    <message>
        <source>%1: нет такого файла</source>
        <translation>%1: no such file</translation>
    </message>
    <message>
        <source>%1: проект открыт в программе (процесс %2): импортируйте тексты в её окне или закройте проект</source>
        <translation>%1: the project is open in the program (process %2): import the texts in its window or close the project</translation>
    </message>
    <message>
        <source>%1: нет сцены %2, в проекте сцен: %3</source>
        <translation>%1: there is no scene %2, the project has %3 scenes</translation>
    </message>
    <message>
        <source>%1: у сцены «%2» неподходящее имя файла «%3»</source>
        <translation>%1: scene &quot;%2&quot; has an unsuitable file name &quot;%3&quot;</translation>
    </message>
    <message>
        <source>%1: у сцены есть несохранённые изменения; откройте проект и сохраните их или откажитесь от них</source>
        <translation>%1: the scene has unsaved changes; open the project and save or discard them</translation>
    </message>
</context>
<context>
    <name>CsvTable</name>
    <message>
        <source>полей %1, а в первой строке %2</source>
        <translation>%1 fields, but the first row has %2</translation>
    </message>
    <message>
        <source>кавычка не закрыта</source>
        <translation>unclosed quote</translation>
    </message>
    <message>
        <source>после закрывающей кавычки идёт текст</source>
        <translation>text follows the closing quote</translation>
    </message>
    <message>
        <source>кавычка внутри поля без кавычек</source>
        <translation>quote inside an unquoted field</translation>
    </message>
</context>
<context>
    <name>CutPlan</name>
    <message>
        <source>Сцена &quot;%1&quot; изменилась: в ней %2 кадров, а не %3</source>
        <translation>Scene &quot;%1&quot; has changed: it has %2 frames, not %3</translation>
    </message>
</context>
<context>
    <name>DesktopEntry</name>
    <message>
        <source>путь &quot;%1&quot; содержит управляющий символ и не может быть записан в ярлык</source>
        <translation>the path &quot;%1&quot; contains a control character and cannot be written into a shortcut</translation>
    </message>
</context>
<context>
    <name>DesktopFiles</name>
    <message>
        <source>%1: не могу создать папку</source>
        <translation>%1: cannot create the folder</translation>
    </message>
    <message>
        <source>%1: не могу установить права доступа</source>
        <translation>%1: cannot set the permissions</translation>
    </message>
    <message>
        <source>не могу записать значок программы</source>
        <translation>cannot write the program&apos;s icon</translation>
    </message>
</context>
<context>
    <name>DocumentLife</name>
    <message>
        <source>Обновление последних файлов сбой: <byte value="xd"/></source>
        <translation>Updating the recent files failed: <byte value="xd"/></translation>
    </message>
    <message>
        <source>Открытие файла, сбой: <byte value="xd"/></source>
        <translation>Opening the file failed: <byte value="xd"/></translation>
    </message>
    <message>
        <source>Загрузка сцены дала сбой: <byte value="xd"/></source>
        <translation>Loading the scene failed: <byte value="xd"/></translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Вопрос</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Сохранить изменения в проекте %1?<byte value="xd"/></source>
        <translation>Save the changes to the project %1?<byte value="xd"/></translation>
    </message>
    <message>
        <source>Введите название проекта</source>
        <translation>Enter the project name</translation>
    </message>
    <message>
        <source>новая раскадровка</source>
        <translation>new storyboard</translation>
    </message>
    <message>
        <source>Файл: %1уже существует.<byte value="xd"/>Перезаписать этот файл ?</source>
        <translation>The file %1 already exists.<byte value="xd"/>Overwrite it?</translation>
    </message>
    <message>
        <source>Экспорт в CSV</source>
        <translation>Export to CSV</translation>
    </message>
    <message>
        <source>Сцена «%1» не загружена: %2<byte value="xd"/>%3</source>
        <translation>Scene &quot;%1&quot; is not loaded: %2<byte value="xd"/>%3</translation>
    </message>
    <message>
        <source>Сцена не выбрана.<byte value="xd"/>Выберите сцену в редакторе эпизодов и сцен (Ctrl+E).</source>
        <translation>No scene is selected.<byte value="xd"/>Select a scene in the episode and scene editor (Ctrl+E).</translation>
    </message>
    <message>
        <source>нет файла: <byte value="xd"/>%1<byte value="xd"/>недопустимое имя файла сцены</source>
        <translation>no file: <byte value="xd"/>%1<byte value="xd"/>invalid scene file name</translation>
    </message>
    <message>
        <source>недопустимое имя файла сцены</source>
        <translation>invalid scene file name</translation>
    </message>
    <message>
        <source>нет файла: <byte value="xd"/>%1</source>
        <translation>no file: <byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>нет файла</source>
        <translation>no file</translation>
    </message>
    <message>
        <source><byte value="xd"/>Двойной щелчок здесь — начать сцену заново с пустой раскадровки.</source>
        <translation><byte value="xd"/>Double-click here to start the scene again with an empty storyboard.</translation>
    </message>
    <message>
        <source>это не файл</source>
        <translation>not a file</translation>
    </message>
    <message>
        <source>ссылка за пределы папки проекта</source>
        <translation>a link outside the project folder</translation>
    </message>
    <message>
        <source>файл повреждён</source>
        <translation>the file is damaged</translation>
    </message>
    <message>
        <source>это файл проекта, а не сцены</source>
        <translation>a project file, not a scene file</translation>
    </message>
    <message>
        <source>неправильный файл</source>
        <translation>wrong file</translation>
    </message>
    <message>
        <source>В файле сцены %1 пропущены ячейки:<byte value="xd"/></source>
        <translation>Cells skipped in the scene file %1:<byte value="xd"/></translation>
    </message>
    <message>
        <source>Сбой при сохранении кадра: <byte value="xd"/></source>
        <translation>Saving the frame failed: <byte value="xd"/></translation>
    </message>
    <message>
        <source>Файла сцены нет:<byte value="xd"/>%1<byte value="xd"/>Начать сцену «%2» заново с пустой раскадровки?<byte value="xd"/>Файл будет записан при сохранении.</source>
        <translation>The scene file is missing:<byte value="xd"/>%1<byte value="xd"/>Start scene &quot;%2&quot; again with an empty storyboard?<byte value="xd"/>The file will be written when you save.</translation>
    </message>
    <message>
        <source>Найдены ранее несохранённые файлы. <byte value="xd"/>Если после восстановления сохранить, то восстановятся окончательно<byte value="xd"/>Если после восстановления выйти без сохранения, то уничтожатся<byte value="xd"/>Восстановить найденные файлы?</source>
        <translation>Unsaved files from an earlier session were found. <byte value="xd"/>If you save after recovering them, they are recovered for good<byte value="xd"/>If you quit without saving after recovering them, they are destroyed<byte value="xd"/>Recover the files found?</translation>
    </message>
    <message>
        <source>Сбой при сохранении эпизодов: <byte value="xd"/></source>
        <translation>Saving the episodes failed: <byte value="xd"/></translation>
    </message>
    <message>
        <source>Сбой при отмене: <byte value="xd"/></source>
        <translation>Undo failed: <byte value="xd"/></translation>
    </message>
    <message>
        <source>Сбой при повторе: <byte value="xd"/></source>
        <translation>Redo failed: <byte value="xd"/></translation>
    </message>
    <message>
        <source>правку кадров</source>
        <translation>frame edit</translation>
    </message>
    <message>
        <source>правку эпизодов и сцен</source>
        <translation>episode and scene edit</translation>
    </message>
    <message>
        <source>сцена не открывается: %1</source>
        <translation>the scene does not open: %1</translation>
    </message>
    <message>
        <source>сцена не записана: %1</source>
        <translation>the scene was not written: %1</translation>
    </message>
    <message>
        <source>Сбой при правке сцен: <byte value="xd"/></source>
        <translation>Editing the scenes failed: <byte value="xd"/></translation>
    </message>
</context>
<context>
    <name>ExportScope</name>
    <message>
        <source>Экспор остановлен.<byte value="xd"/>Вначале: выберите %1 в меню: <byte value="xd"/>&quot;раскадровка/части-эпизоды-сцены&quot; <byte value="xd"/>И только потом запускайте экспорт</source>
        <translation>Export stopped.<byte value="xd"/>First select %1 in the menu: <byte value="xd"/>&quot;storyboard/parts-episodes-scenes&quot; <byte value="xd"/>and only then start the export</translation>
    </message>
    <message>
        <source>эпизод</source>
        <translation>an episode</translation>
    </message>
    <message>
        <source>сцену</source>
        <translation>a scene</translation>
    </message>
</context>
<context>
    <name>ExternalTool</name>
    <message>
        <source>%1: не запускается (%2)</source>
        <translation>%1: does not start (%2)</translation>
    </message>
    <message>
        <source>%1: не завершилась за отведённое время</source>
        <translation>%1: did not finish in the time allowed</translation>
    </message>
    <message>
        <source>%1: код завершения %2</source>
        <translation>%1: exit code %2</translation>
    </message>
</context>
<context>
    <name>FileKind</name>
    <message>
        <source>%1 — это папка, а не файл</source>
        <translation>%1 is a folder, not a file</translation>
    </message>
    <message>
        <source>%1 — не обычный файл (канал, устройство или сокет)</source>
        <translation>%1 is not a regular file (a pipe, a device or a socket)</translation>
    </message>
</context>
<context>
    <name>FileMessages</name>
    <message>
        <source>Файл %1 не найден: его удалили, переименовали или перенесли.</source>
        <translation>The file %1 was not found: it has been deleted, renamed or moved.</translation>
    </message>
    <message>
        <source>%1 — это папка, а не файл проекта. Выберите файл проекта (.rka) в этой папке.</source>
        <translation>%1 is a folder, not a project file. Choose the project file (.rka) in this folder.</translation>
    </message>
    <message>
        <source>%1 — не обычный файл (устройство или канал), открыть его как проект нельзя.</source>
        <translation>%1 is not a regular file (a device or a pipe) and cannot be opened as a project.</translation>
    </message>
    <message>
        <source>Файл %1 — это файл сцены, а не файл проекта.<byte value="xd"/>Откройте файл проекта (.rka), который лежит в папке проекта рядом с папкой frames.</source>
        <translation>The file %1 is a scene file, not a project file.<byte value="xd"/>Open the project file (.rka) that lies in the project folder next to the frames folder.</translation>
    </message>
    <message>
        <source>Файл %1 не является файлом проекта раскадровки.</source>
        <translation>The file %1 is not a storyboard project file.</translation>
    </message>
    <message>
        <source>Файл %1 повреждён или не является файлом раскадровки, прочитать его нельзя.</source>
        <translation>The file %1 is damaged or is not a storyboard file; it cannot be read.</translation>
    </message>
    <message>
        <source><byte value="xd"/>Подробности: %1</source>
        <translation><byte value="xd"/>Details: %1</translation>
    </message>
    <message>
        <source>Файл %1 — это файл проекта, а не файл сцены; сцена не загружена.</source>
        <translation>The file %1 is a project file, not a scene file; the scene is not loaded.</translation>
    </message>
    <message>
        <source>Проект %1 уже открыт в другой копии программы на компьютере «%2» (процесс %3).</source>
        <translation>The project %1 is already open in another copy of the program on the computer &quot;%2&quot; (process %3).</translation>
    </message>
    <message>
        <source>Проект %1 уже открыт в другой копии программы (процесс %2).</source>
        <translation>The project %1 is already open in another copy of the program (process %2).</translation>
    </message>
    <message>
        <source><byte value="xd"/>Две копии одного проекта затёрли бы несохранённые изменения друг друга. Продолжайте работу в той копии или закройте её и откройте проект снова.</source>
        <translation><byte value="xd"/>Two copies of one project would overwrite each other&apos;s unsaved changes. Go on working in that copy, or close it and open the project again.</translation>
    </message>
    <message>
        <source><byte value="xd"/>Если на том компьютере программа уже закрыта, удалите файл %1.</source>
        <translation><byte value="xd"/>If the program on that computer is already closed, delete the file %1.</translation>
    </message>
    <message>
        <source>Файл блокировки %1 не читается и не удаляется (его мог оставить сбой питания).<byte value="xd"/>Проект открыт без отметки о том, что он открыт: другая копия программы этого не увидит. Удалите этот файл (или папку) и откройте проект снова.</source>
        <translation>The lock file %1 can be neither read nor deleted (a power failure may have left it).<byte value="xd"/>The project is open without a mark that it is open: another copy of the program will not see it. Delete this file (or folder) and open the project again.</translation>
    </message>
    <message>
        <source>Сцена не загружена: изменение некуда записать.<byte value="xd"/>Выберите сцену в редакторе эпизодов и сцен.</source>
        <translation>No scene is loaded: there is nowhere to write the change.<byte value="xd"/>Select a scene in the episode and scene editor.</translation>
    </message>
</context>
<context>
    <name>FilmTimeReport</name>
    <message>
        <source>%1, кадр № %2: длительность &quot;%3&quot; не число</source>
        <translation>%1, frame no. %2: duration &quot;%3&quot; is not a number</translation>
    </message>
    <message>
        <source>      всего в эпизоде: %1</source>
        <translation>      episode total: %1</translation>
    </message>
    <message>
        <source>   всего в части: %1</source>
        <translation>   part total: %1</translation>
    </message>
    <message>
        <source> итого в фильме: %1</source>
        <translation> film total: %1</translation>
    </message>
    <message>
        <source>Подсчёт времени, сбой: <byte value="xd"/></source>
        <translation>Running time count failed: <byte value="xd"/></translation>
    </message>
    <message>
        <source>Загрузка подсчёта времени, сбой: <byte value="xd"/></source>
        <translation>Loading the running time count failed: <byte value="xd"/></translation>
    </message>
    <message>
        <source>Подсчёт времени сцены, сбой: <byte value="xd"/></source>
        <translation>Counting the scene&apos;s running time failed: <byte value="xd"/></translation>
    </message>
</context>
<context>
    <name>FountainReader</name>
    <message>
        <source>больше %1 сцен: это не похоже на сценарий</source>
        <translation>more than %1 scenes: this does not look like a screenplay</translation>
    </message>
    <message>
        <source>больше %1 кадров в одной сцене</source>
        <translation>more than %1 frames in one scene</translation>
    </message>
</context>
<context>
    <name>FrameComposer</name>
    <message>
        <source>%1 стр.%2/%3 кадр%4 время%5:%6 (%7)</source>
        <translation>%1 page %2/%3 frame %4 time %5:%6 (%7)</translation>
    </message>
</context>
<context>
    <name>FrameRangeOps</name>
    <message>
        <source>в сцене не может быть больше %1 кадров</source>
        <translation>a scene cannot have more than %1 frames</translation>
    </message>
    <message>
        <source>Поместились не все кадры из памяти: записано %1 из %2, сцена кончается кадром %3.</source>
        <translation>Not all frames from the clipboard fit: %1 of %2 written, the scene ends with frame %3.</translation>
    </message>
    <message>
        <source>Вначале нужно копировать в память кадры.</source>
        <translation>Copy frames to the clipboard first.</translation>
    </message>
</context>
<context>
    <name>FrameSwap</name>
    <message>
        <source>Переместить кадр в другую ячейку? <byte value="xd"/></source>
        <translation>Move the frame to another cell? <byte value="xd"/></translation>
    </message>
</context>
<context>
    <name>H264Writer</name>
    <message>
        <source>Не удалось записать видео &quot;%1&quot;: %2</source>
        <translation>Could not write the video &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>В установленной библиотеке libavcodec нет кодировщика &quot;%1&quot;</source>
        <translation>The installed libavcodec library has no &quot;%1&quot; encoder</translation>
    </message>
    <message>
        <source>нет преобразования %1×%2 в %3×%4</source>
        <translation>no conversion from %1×%2 to %3×%4</translation>
    </message>
    <message>
        <source>размер кадра %1×%2 не годится (нужны чётные числа)</source>
        <translation>frame size %1×%2 is not usable (even numbers are needed)</translation>
    </message>
    <message>
        <source>частота кадров %1 не годится</source>
        <translation>frame rate %1 is not usable</translation>
    </message>
</context>
<context>
    <name>IniSection</name>
    <message>
        <source>значение «%1» нельзя записать в файл установок: в нём перевод строки</source>
        <translation>the value &quot;%1&quot; cannot be written into the preferences file: it contains a line break</translation>
    </message>
</context>
<context>
    <name>InstallerDownload</name>
    <message>
        <source>не могу создать папку %1</source>
        <translation>cannot create the folder %1</translation>
    </message>
    <message>
        <source>файл обновления больше допустимого</source>
        <translation>the update file is larger than allowed</translation>
    </message>
    <message>
        <source>файл обновления загружается слишком медленно</source>
        <translation>the update file is downloading too slowly</translation>
    </message>
    <message>
        <source>сервер ответил %1</source>
        <translation>the server answered %1</translation>
    </message>
    <message>
        <source>файл обновления не загружен</source>
        <translation>the update file is not downloaded</translation>
    </message>
    <message>
        <source>%1: не могу сделать файл исполняемым</source>
        <translation>%1: cannot make the file executable</translation>
    </message>
</context>
<context>
    <name>Minisign</name>
    <message>
        <source>%1: строка не в формате minisign</source>
        <translation>%1: the line is not in minisign format</translation>
    </message>
    <message>
        <source>подпись сделана без хеширования файла; такие не принимаются</source>
        <translation>the signature was made without hashing the file; such signatures are not accepted</translation>
    </message>
    <message>
        <source>подпись сделана другим ключом</source>
        <translation>the signature was made with another key</translation>
    </message>
    <message>
        <source>подпись не подходит к файлу</source>
        <translation>the signature does not match the file</translation>
    </message>
    <message>
        <source>подпись доверенного комментария не подходит</source>
        <translation>the signature of the trusted comment does not match</translation>
    </message>
</context>
<context>
    <name>MinisignKey</name>
    <message>
        <source>открытый ключ</source>
        <translation>public key</translation>
    </message>
    <message>
        <source>%1: не в формате minisign</source>
        <translation>%1: not in minisign format</translation>
    </message>
    <message>
        <source>%1: не ключ Ed25519</source>
        <translation>%1: not an Ed25519 key</translation>
    </message>
</context>
<context>
    <name>MinisignSignature</name>
    <message>
        <source>подпись</source>
        <translation>signature</translation>
    </message>
    <message>
        <source>%1: файл слишком велик для подписи</source>
        <translation>%1: the file is too large for a signature</translation>
    </message>
    <message>
        <source>%1: не в формате minisign</source>
        <translation>%1: not in minisign format</translation>
    </message>
    <message>
        <source>%1: возврат каретки в доверенном комментарии</source>
        <translation>%1: carriage return in the trusted comment</translation>
    </message>
    <message>
        <source>%1: неизвестный алгоритм</source>
        <translation>%1: unknown algorithm</translation>
    </message>
</context>
<context>
    <name>NamePrefixes</name>
    <message>
        <source>Часть</source>
        <translation>Part</translation>
    </message>
    <message>
        <source>Эпизод</source>
        <translation>Episode</translation>
    </message>
    <message>
        <source>Сцена</source>
        <translation>Scene</translation>
    </message>
</context>
<context>
    <name>PageComposer</name>
    <message>
        <source>%1 стр.%2</source>
        <translation>%1 page %2</translation>
    </message>
</context>
<context>
    <name>PainterEngine</name>
    <message>
        <source>Что-то не так при сохранении картинки: <byte value="xd"/></source>
        <translation>Something went wrong while saving the picture: <byte value="xd"/></translation>
    </message>
</context>
<context>
    <name>PdfSheets</name>
    <message>
        <source>Не удалось записать файл &quot;%1&quot;: %2</source>
        <translation>Could not write the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Раскадровка</source>
        <translation>Storyboard</translation>
    </message>
</context>
<context>
    <name>PictureAttachment</name>
    <message>
        <source>Файл &quot;%1&quot; не найден</source>
        <translation>The file &quot;%1&quot; was not found</translation>
    </message>
    <message>
        <source>Изображение &quot;%1&quot; слишком большое: %2 × %3 (больше 100 мегапикселей)</source>
        <translation>The image &quot;%1&quot; is too large: %2 × %3 (more than 100 megapixels)</translation>
    </message>
    <message>
        <source>Не удалось прочитать изображение &quot;%1&quot;: файл повреждён или это не картинка</source>
        <translation>Could not read the image &quot;%1&quot;: the file is damaged or is not a picture</translation>
    </message>
    <message>
        <source>Не удалось прочитать изображение &quot;%1&quot;: %2</source>
        <translation>Could not read the image &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; уже существует; повторите вставку картинки.</source>
        <translation>The file &quot;%1&quot; already exists; insert the picture again.</translation>
    </message>
    <message>
        <source>Что-то не так при загрузке изображения<byte value="xd"/></source>
        <translation>Something went wrong while loading the image<byte value="xd"/></translation>
    </message>
    <message>
        <source>Загрузить графический файл</source>
        <translation>Load a picture file</translation>
    </message>
</context>
<context>
    <name>PictureFile</name>
    <message>
        <source>не найдена</source>
        <translation>not found</translation>
    </message>
    <message>
        <source>не обычный файл</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>за пределами папки проекта</source>
        <translation>outside the project folder</translation>
    </message>
    <message>
        <source>повреждена</source>
        <translation>damaged</translation>
    </message>
    <message>
        <source>слишком большая: %1 × %2</source>
        <translation>too large: %1 × %2</translation>
    </message>
</context>
<context>
    <name>PictureImport</name>
    <message>
        <source>%1: нет такого файла</source>
        <translation>%1: no such file</translation>
    </message>
    <message>
        <source>%1: это не изображение (или формат не поддерживается)</source>
        <translation>%1: not an image (or the format is not supported)</translation>
    </message>
    <message>
        <source>%1: в файле нет размеров изображения</source>
        <translation>%1: the file holds no image size</translation>
    </message>
    <message>
        <source>%1: изображение объявляет размер %2 × %3, такое не загружается</source>
        <translation>%1: the image declares a size of %2 × %3, which is not loaded</translation>
    </message>
    <message>
        <source>%1: не удалось прочитать изображение: %2</source>
        <translation>%1: could not read the image: %2</translation>
    </message>
    <message>
        <source>%1: файл изображения обрезан</source>
        <translation>%1: the image file is truncated</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; уже существует; повторите вставку картинки.</source>
        <translation>The file &quot;%1&quot; already exists; insert the picture again.</translation>
    </message>
    <message>
        <source>%1: не загружено, загрузка прервана</source>
        <translation>%1: not loaded, the loading was stopped</translation>
    </message>
</context>
<context>
    <name>PictureSaver</name>
    <message>
        <source>Не удалось записать файл &quot;%1&quot;: %2</source>
        <translation>Could not write the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Неизвестный формат файла &quot;%1&quot;</source>
        <translation>Unknown file format &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>ProgramVersion</name>
    <message>
        <source>Версия программы %1.%2 ( сборка 0001 )</source>
        <translation>Program version %1.%2 (build 0001)</translation>
    </message>
</context>
<context>
    <name>ProjectFile</name>
    <message>
        <source>Неправильный тип файла - загрузка отменена</source>
        <translation>Wrong file type - loading cancelled</translation>
    </message>
</context>
<context>
    <name>ProjectFolders</name>
    <message>
        <source>Что-то не так, при создании директорий проекта<byte value="xd"/></source>
        <translation>Something went wrong while creating the project folders<byte value="xd"/></translation>
    </message>
    <message>
        <source>Не могу создать директорию, для изображений.<byte value="xd"/>Возможно не хватает прав.</source>
        <translation>Cannot create the folder for images.<byte value="xd"/>Perhaps the permissions are missing.</translation>
    </message>
</context>
<context>
    <name>ProjectLayout</name>
    <message>
        <source>Файл %1 — ссылка за пределы папки проекта (на %2); он не читается</source>
        <translation>The file %1 is a link outside the project folder (to %2); it is not read</translation>
    </message>
    <message>
        <source>Файл %1 — символическая ссылка; через ссылку программа не пишет</source>
        <translation>The file %1 is a symbolic link; the program does not write through links</translation>
    </message>
    <message>
        <source>Папка %1 — символическая ссылка; через ссылку программа не пишет</source>
        <translation>The folder %1 is a symbolic link; the program does not write through links</translation>
    </message>
</context>
<context>
    <name>ReleaseComment</name>
    <message>
        <source>подпись дана не файлу %1</source>
        <translation>the signature is not for the file %1</translation>
    </message>
    <message>
        <source>в подписи нет номера версии</source>
        <translation>the signature has no version number</translation>
    </message>
    <message>
        <source>подписана версия %1, не новее работающей %2</source>
        <translation>version %1 is signed, which is not newer than the running %2</translation>
    </message>
    <message>
        <source>подписана версия %1, а сервер предложил %2</source>
        <translation>version %1 is signed, but the server offered %2</translation>
    </message>
</context>
<context>
    <name>SceneFileReader</name>
    <message>
        <source>и ещё %1 таких же ошибок в ячейках</source>
        <translation>and %1 more errors like these in cells</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>число строк сцены &quot;%1&quot; — не целое число от 0 до %2</source>
        <translation>the scene&apos;s row count &quot;%1&quot; is not a whole number from 0 to %2</translation>
    </message>
    <message>
        <source>ячейка %1: столбец %2 и строка %3 должны быть целыми числами; ячейка пропущена</source>
        <translation>cell %1: column %2 and row %3 must be whole numbers; cell skipped</translation>
    </message>
    <message>
        <source>ячейка %1 (столбец %2, строка %3) — вне таблицы из %4 строк; ячейка пропущена</source>
        <translation>cell %1 (column %2, row %3) lies outside the table of %4 rows; cell skipped</translation>
    </message>
    <message>
        <source>ячейка %1 занимает то же место, что ячейка с меньшим номером; ячейка пропущена</source>
        <translation>cell %1 takes the same place as a cell with a lower number; cell skipped</translation>
    </message>
</context>
<context>
    <name>ScenePlan</name>
    <message>
        <source>%1, кадр %2: длительность &quot;%3&quot; не число</source>
        <translation>%1, frame %2: duration &quot;%3&quot; is not a number</translation>
    </message>
</context>
<context>
    <name>ScreenplayProject</name>
    <message>
        <source>Проект %1: частей %2, эпизодов %3, сцен %4, кадров %5</source>
        <translation>Project %1: parts %2, episodes %3, scenes %4, frames %5</translation>
    </message>
    <message>
        <source>; сцен без кадров: %1</source>
        <translation>; scenes without frames: %1</translation>
    </message>
    <message>
        <source>%1: неподходящее имя папки проекта</source>
        <translation>%1: unsuitable project folder name</translation>
    </message>
    <message>
        <source>%1: такая папка уже есть, выберите новую</source>
        <translation>%1: this folder already exists, choose a new one</translation>
    </message>
    <message>
        <source>%1: нет такой папки</source>
        <translation>%1: no such folder</translation>
    </message>
    <message>
        <source>%1: не удалось создать папку</source>
        <translation>%1: could not create the folder</translation>
    </message>
    <message>
        <source>%1: не удалось создать папку проекта (она появилась во время импорта?)</source>
        <translation>%1: could not create the project folder (did it appear during the import?)</translation>
    </message>
</context>
<context>
    <name>ScriptDocument</name>
    <message>
        <source>К началу сцены</source>
        <translation>To the start of the scene</translation>
    </message>
    <message>
        <source>Сценарий-загрузка нет файла: <byte value="xd"/>%1</source>
        <translation>Loading the script: no file: <byte value="xd"/>%1</translation>
    </message>
</context>
<context>
    <name>ScriptId</name>
    <message>
        <source> кадр № %1</source>
        <translation> frame no. %1</translation>
    </message>
</context>
<context>
    <name>SequenceExport</name>
    <message>
        <source><byte value="xd"/>Записано файлов: %1</source>
        <translation><byte value="xd"/>Files written: %1</translation>
    </message>
    <message>
        <source>Нет такой папки: &quot;%1&quot;</source>
        <translation>No such folder: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Префикс &quot;%1&quot; не годится для имени файла</source>
        <translation>The prefix &quot;%1&quot; cannot be used in a file name</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>%1: &quot;%2&quot; не является цветом</source>
        <translation>%1: &quot;%2&quot; is not a colour</translation>
    </message>
    <message>
        <source>Часть</source>
        <translation>Part</translation>
    </message>
    <message>
        <source>Эпизод</source>
        <translation>Episode</translation>
    </message>
    <message>
        <source>Сцена</source>
        <translation>Scene</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>файл слишком велик для файла установок</source>
        <translation>the file is too large for a preferences file</translation>
    </message>
    <message>
        <source><byte value="xd"/>Файл установок не будет перезаписан при выходе из программы.</source>
        <translation><byte value="xd"/>The preferences file will not be overwritten when the program quits.</translation>
    </message>
    <message>
        <source>Не могу прочитать установки программы: <byte value="xd"/></source>
        <translation>Cannot read the program preferences: <byte value="xd"/></translation>
    </message>
    <message>
        <source>Не могу сохранить установки программы: <byte value="xd"/></source>
        <translation>Cannot save the program preferences: <byte value="xd"/></translation>
    </message>
</context>
<context>
    <name>Soundtrack</name>
    <message>
        <source>Звук из файла &quot;%1&quot; не читается: %2</source>
        <translation>The sound from the file &quot;%1&quot; cannot be read: %2</translation>
    </message>
    <message>
        <source>в нём нет звука</source>
        <translation>it has no sound</translation>
    </message>
    <message>
        <source>в нём нет звука, который удаётся прочесть</source>
        <translation>it has no sound that can be read</translation>
    </message>
</context>
<context>
    <name>TextInput</name>
    <message>
        <source>%1: строка %2: %3</source>
        <translation>%1: line %2: %3</translation>
    </message>
    <message>
        <source>нулевой байт: это не текстовый файл</source>
        <translation>zero byte: this is not a text file</translation>
    </message>
    <message>
        <source>текст не в кодировке UTF-8: сохраните файл в UTF-8</source>
        <translation>the text is not in UTF-8: save the file in UTF-8</translation>
    </message>
    <message>
        <source>%1: нет такого файла</source>
        <translation>%1: no such file</translation>
    </message>
    <message>
        <source>%1: файл больше %2 МБ</source>
        <translation>%1: the file is larger than %2 MB</translation>
    </message>
</context>
<context>
    <name>TimelineExport</name>
    <message>
        <source>Не удалось создать папку &quot;%1&quot;</source>
        <translation>Could not create the folder &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>TreeDelete</name>
    <message>
        <source>почему-то нет файла, для удаления</source>
        <translation>for some reason there is no file to delete</translation>
    </message>
    <message>
        <source>Удалить элемент: <byte value="xd"/>%1<byte value="xd"/>вместе с вложенными элементами раскадровки?</source>
        <translation>Delete the item: <byte value="xd"/>%1<byte value="xd"/>together with the storyboard items inside it?</translation>
    </message>
    <message>
        <source>Удалить сцену: <byte value="xd"/>%1<byte value="xd"/>?</source>
        <translation>Delete the scene: <byte value="xd"/>%1<byte value="xd"/>?</translation>
    </message>
    <message>
        <source>Единственную часть - удалять нельзя.</source>
        <translation>The only part cannot be deleted.</translation>
    </message>
    <message>
        <source>Единственный, эпизод в части - удалять нельзя.</source>
        <translation>The only episode in a part cannot be deleted.</translation>
    </message>
    <message>
        <source>Единственную, в эпизоде, сцену - удалять нельзя.</source>
        <translation>The only scene in an episode cannot be deleted.</translation>
    </message>
    <message>
        <source>Вопрос</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Сбой при удалении нода: <byte value="xd"/></source>
        <translation>Deleting the node failed: <byte value="xd"/></translation>
    </message>
    <message>
        <source>Сбой при удалении паст нода: <byte value="xd"/></source>
        <translation>Deleting the node&apos;s files failed: <byte value="xd"/></translation>
    </message>
</context>
<context>
    <name>TreeMove</name>
    <message>
        <source>Нельзя удалить/переместить единственный кадр<byte value="xd"/>добавьте пустой кадр для перемещения</source>
        <translation>The only item cannot be deleted or moved<byte value="xd"/>add an empty one to move it</translation>
    </message>
</context>
<context>
    <name>TreeRenumber</name>
    <message>
        <source>Будет пронумерована вся раскадровка. <byte value="xd"/>Пронумеровать по порядку, безвозвратно?</source>
        <translation>The whole storyboard will be renumbered. <byte value="xd"/>Renumber in order, irreversibly?</translation>
    </message>
    <message>
        <source>Вопрос</source>
        <translation>Question</translation>
    </message>
</context>
<context>
    <name>UpdateProcedure</name>
    <message>
        <source>Появилась новая версия программы.</source>
        <translation>A new version of the program is available.</translation>
    </message>
    <message>
        <source>Загрузить последнюю версию программы?</source>
        <translation>Download the latest version of the program?</translation>
    </message>
    <message>
        <source>Не получилось загрузить обновление.</source>
        <translation>The update could not be downloaded.</translation>
    </message>
    <message>
        <source>При запуске произошёл сбой. <byte value="xd"/>Возможно, файл повредился при скачивании. <byte value="xd"/>Попробуйте ещё раз, либо, в директории %1, откройте файл: %2<byte value="xd"/>%3</source>
        <translation>Starting failed. <byte value="xd"/>The file may have been damaged while downloading. <byte value="xd"/>Try again, or open the file %2 in the folder %1<byte value="xd"/>%3</translation>
    </message>
    <message>
        <source>не могу запустить %1</source>
        <translation>cannot start %1</translation>
    </message>
</context>
<context>
    <name>UpdateRequest</name>
    <message>
        <source>сервер перенаправил запрос на недопустимый адрес %1</source>
        <translation>the server redirected the request to a forbidden address %1</translation>
    </message>
    <message>
        <source>сервер перенаправлял запрос больше %1 раз</source>
        <translation>the server redirected the request more than %1 times</translation>
    </message>
    <message>
        <source>сервер ответил перенаправлением %1 без адреса</source>
        <translation>the server answered with redirect %1 without an address</translation>
    </message>
    <message>
        <source>сервер не дал окончательного ответа (статус %1)</source>
        <translation>the server gave no final answer (status %1)</translation>
    </message>
</context>
<context>
    <name>UpdateServer</name>
    <message>
        <source>адрес сервера обновлений &quot;%1&quot; не является адресом</source>
        <translation>the update server address &quot;%1&quot; is not an address</translation>
    </message>
    <message>
        <source>адрес сервера обновлений &quot;%1&quot; не принят: нужен https (http только для адреса loopback)</source>
        <translation>the update server address &quot;%1&quot; is not accepted: https is needed (http only for a loopback address)</translation>
    </message>
    <message>
        <source>адрес сервера обновлений &quot;%1&quot; не принят: нужны только схема, имя и порт</source>
        <translation>the update server address &quot;%1&quot; is not accepted: only a scheme, a host name and a port are allowed</translation>
    </message>
</context>
<context>
    <name>Utf8Text</name>
    <message>
        <source>кодировка UTF-16 не поддерживается: сохраните файл в UTF-8</source>
        <translation>UTF-16 is not supported: save the file in UTF-8</translation>
    </message>
</context>
<context>
    <name>VersionReply</name>
    <message>
        <source>ответ сервера &quot;%1&quot; не является числом</source>
        <translation>the server&apos;s answer &quot;%1&quot; is not a number</translation>
    </message>
</context>
<context>
    <name>VideoExport</name>
    <message>
        <source>Нет такой папки: &quot;%1&quot;</source>
        <translation>No such folder: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; - это папка</source>
        <translation>&quot;%1&quot; is a folder</translation>
    </message>
</context>
<context>
    <name>VideoFile</name>
    <message>
        <source>Не удалось записать файл &quot;%1&quot;: %2</source>
        <translation>Could not write the file &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>WorkingCopies</name>
    <message>
        <source>Не могу переименовать %1 в %2: %3</source>
        <translation>Cannot rename %1 to %2: %3</translation>
    </message>
    <message>
        <source>Файл %1 не найден</source>
        <translation>The file %1 was not found</translation>
    </message>
    <message>
        <source>Не могу прочитать файл %1: %2</source>
        <translation>Cannot read the file %1: %2</translation>
    </message>
    <message>
        <source>Не могу записать файл %1: %2</source>
        <translation>Cannot write the file %1: %2</translation>
    </message>
    <message>
        <source>Не могу удалить файл %1</source>
        <translation>Cannot delete the file %1</translation>
    </message>
</context>
<context>
    <name>XmlConfig</name>
    <message>
        <source>Не могу записать файл %1: %2</source>
        <translation>Cannot write the file %1: %2</translation>
    </message>
    <message>
        <source>Не могу прочитать файл %1: %2</source>
        <translation>Cannot read the file %1: %2</translation>
    </message>
    <message>
        <source>Файл слишком велик: %1</source>
        <translation>The file is too large: %1</translation>
    </message>
    <message>
        <source>Файл слишком велик</source>
        <translation>The file is too large</translation>
    </message>
</context>
</TS>
