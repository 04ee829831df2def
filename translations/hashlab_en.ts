<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>AccessibleTexts</name>
    <message>
        <source>занята</source>
        <translation>occupied</translation>
    </message>
    <message>
        <source>свободна</source>
        <translation>free</translation>
    </message>
    <message>
        <source>удалена</source>
        <translation>deleted</translation>
    </message>
    <message>
        <source>начальная ячейка пути</source>
        <translation>home slot of the path</translation>
    </message>
    <message>
        <source>пройдена на пути</source>
        <translation>passed on the path</translation>
    </message>
    <message>
        <source>конец пути</source>
        <translation>end of the path</translation>
    </message>
    <message>
        <source>здесь сейчас проба</source>
        <translation>the probe is here now</translation>
    </message>
    <message>
        <source>ячейка %1</source>
        <translation>slot %1</translation>
    </message>
    <message>
        <source>: ключ %1, инфо %2, %3</source>
        <translation>: key %1, info %2, %3</translation>
    </message>
</context>
<context>
    <name>AnalysisPlot</name>
    <message>
        <source>В наборе нет ни одного ключа: считать нечего</source>
        <translation>The set has no keys at all: nothing to count</translation>
    </message>
    <message>
        <source>Не удалось прочесть ключи из «%1»: %2.</source>
        <translation>Could not read the keys from “%1”: %2.</translation>
    </message>
    <message>
        <source>Не хватило памяти: возьмите выборку поменьше.</source>
        <translation>Not enough memory: take a smaller sample.</translation>
    </message>
    <message>
        <source>Не удалось сосчитать ключи: %1.</source>
        <translation>Could not count the keys: %1.</translation>
    </message>
    <message>
        <source>%1: по %2 на функцию</source>
        <translation>%1: %2 per function</translation>
    </message>
    <message>
        <source>, зерно %1</source>
        <translation>, seed %1</translation>
    </message>
    <message>
        <source>Ячейка таблицы</source>
        <translation>Table slot</translation>
    </message>
    <message>
        <source>Ключей в ячейке</source>
        <translation>Keys in the slot</translation>
    </message>
    <message>
        <source>полоса 95 % идеальной 8-битной: %1</source>
        <translation>95% band of the ideal 8-bit function: %1</translation>
    </message>
    <message>
        <source>Равномерная функция (N/71)</source>
        <translation>Uniform function (N/71)</translation>
    </message>
    <message>
        <source>Идеальная 8-битная (4N/256, 3N/256)</source>
        <translation>Ideal 8-bit function (4N/256, 3N/256)</translation>
    </message>
    <message>
        <source>Ячейка %1</source>
        <translation>Slot %1</translation>
    </message>
    <message>
        <source>. Ожидается %1 у равномерной функции и %2 у идеальной 8-битной (95%: от %3 до %4)</source>
        <translation>. Expected: %1 for a uniform function and %2 for the ideal 8-bit one (95%: %3 to %4)</translation>
    </message>
    <message>
        <source>p-значения не показаны%1: на ячейку ожидается меньше %2 ключей (%3), а распределение хи-квадрат верно лишь от %2</source>
        <translation>p-values not shown%1: fewer than %2 keys are expected per slot (%3), and the chi-squared distribution holds only from %2 on</translation>
    </message>
    <message>
        <source> против ступеньки</source>
        <translation> against the staircase</translation>
    </message>
    <message>
        <source>у ступеньки от %1</source>
        <translation>staircase from %1</translation>
    </message>
    <message>
        <source>%1 у равномерной</source>
        <translation>%1 for the uniform one</translation>
    </message>
</context>
<context>
    <name>Chart</name>
    <message>
        <source>1-я функция(черная) хуже идеальной на </source>
        <translation>Function 1 (black) is worse than the ideal by </translation>
    </message>
    <message>
        <source>2-я функция(красная) хуже идеальной на </source>
        <translation>Function 2 (red) is worse than the ideal by </translation>
    </message>
    <message>
        <source>3-я функция(зеленая) хуже идеальной на </source>
        <translation>Function 3 (green) is worse than the ideal by </translation>
    </message>
    <message>
        <source> пунктов</source>
        <translation> points</translation>
    </message>
    <message>
        <source>случайная функция: в среднем </source>
        <translation>random function: on average </translation>
    </message>
    <message>
        <source>идеальная 8-битная: в среднем </source>
        <translation>ideal 8-bit function: on average </translation>
    </message>
    <message>
        <source>в ней </source>
        <translation>it holds </translation>
    </message>
    <message>
        <source> % её чисел, вне </source>
        <translation>% of its counts; outside it </translation>
    </message>
    <message>
        <source> в среднем </source>
        <translation> on average </translation>
    </message>
    <message>
        <source> ячейки из </source>
        <translation> slots of </translation>
    </message>
    <message>
        <source>Случайная функция в среднем хуже идеальной на </source>
        <translation>A random function is on average worse than the ideal by </translation>
    </message>
    <message>
        <source>Лучшая 8-битная функция в среднем хуже идеальной на </source>
        <translation>The best 8-bit function is on average worse than the ideal by </translation>
    </message>
    <message>
        <source>Ячейка </source>
        <translation>Slot </translation>
    </message>
    <message>
        <source> (идеально </source>
        <translation> (ideal </translation>
    </message>
</context>
<context>
    <name>ChartImage</name>
    <message>
        <source>Не удалось загрузить модуль рисования графиков (нужен для --png и --svg)</source>
        <translation>Could not load the chart drawing module (needed for --png and --svg)</translation>
    </message>
    <message>
        <source>: не найдена папка самой программы.</source>
        <translation>: the program&apos;s own folder was not found.</translation>
    </message>
    <message>
        <source> - модуль другой версии, чем hashlab-cli.</source>
        <translation> is a module of another version than hashlab-cli.</translation>
    </message>
    <message>
        <source>Не удалось начать рисование графика.</source>
        <translation>Could not start drawing the chart.</translation>
    </message>
    <message>
        <source>Не удалось нарисовать график: </source>
        <translation>Could not draw the chart: </translation>
    </message>
</context>
<context>
    <name>ChartRender</name>
    <message>
        <source>Оценка качества</source>
        <translation>Quality evaluation</translation>
    </message>
    <message>
        <source>Число ключей в каждой из 71 ячейки для трёх хеш-функций</source>
        <translation>Number of keys in each of the 71 slots for the three hash functions</translation>
    </message>
</context>
<context>
    <name>CliSupport</name>
    <message>
        <source>текст </source>
        <translation>text </translation>
    </message>
    <message>
        <source> пришлось бы изменить: </source>
        <translation> would have to be changed: </translation>
    </message>
    <message>
        <source> (--strict: ничего не сделано)</source>
        <translation> (--strict: nothing done)</translation>
    </message>
    <message>
        <source>hashlab-cli: предупреждение: текст </source>
        <translation>hashlab-cli: warning: text </translation>
    </message>
    <message>
        <source> изменён: </source>
        <translation> was changed: </translation>
    </message>
    <message>
        <source>такого файла нет</source>
        <translation>no such file</translation>
    </message>
    <message>
        <source>Неверная шестнадцатеричная запись: &quot;</source>
        <translation>Invalid hexadecimal: &quot;</translation>
    </message>
    <message>
        <source>&quot; (нужны пары цифр 0-9, a-f)</source>
        <translation>&quot; (pairs of digits 0-9, a-f are needed)</translation>
    </message>
    <message>
        <source>&quot; - нужно целое число от </source>
        <translation>&quot; - a whole number is needed from </translation>
    </message>
    <message>
        <source> до </source>
        <translation> to </translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>--seed: &quot;%1&quot; - нужно целое число от 0 до %2</source>
        <translation>--seed: &quot;%1&quot; - a whole number from 0 to %2 is needed</translation>
    </message>
    <message>
        <source>--lang: &quot;%1&quot; - нужно ru или en</source>
        <translation>--lang: &quot;%1&quot; - ru or en is needed</translation>
    </message>
    <message>
        <source>--lang: после параметра нужно ru или en</source>
        <translation>--lang: ru or en is needed after the option</translation>
    </message>
    <message>
        <source>--seed: после параметра нужно число от 0 до %1</source>
        <translation>--seed: a number from 0 to %1 is needed after the option</translation>
    </message>
    <message>
        <source>--set: после параметра нужен код набора, например 1-23-2-1258-5</source>
        <translation>--set: a set code is needed after the option, e.g. 1-23-2-1258-5</translation>
    </message>
    <message>
        <source>Использование: hashlab [--set КОД | --seed N] [--lang L] [--reset-settings] [--version] [параметры Qt]

  --set КОД   открыть окно «Упражнения» на наборе с этим кодом от
              преподавателя (например 1-23-2-1258-5): у всех с одним
              кодом одни и те же задания в том же порядке
  --seed N    набор упражнений номер N (от 0 до 4294967295): с одним
              номером у всех одни и те же задания; без него номер
              берётся от часов и виден в окне «Упражнения»
  --lang L    язык на этот запуск: ru - русский, en - английский; без
              него - выбранный в меню «Исследование» → «Язык / Language»,
              а если не выбран, русский
  --reset-settings
              забыть выбранное в прошлые разы (настройки, папки,
              места и размеры окон) и начать как в первый раз
  --version   версия программы и её лицензия
  -h, --help  эта справка

Прочие параметры принимает Qt: -platform, -style и другие.
</source>
        <translation>Usage: hashlab [--set CODE | --seed N] [--lang L] [--reset-settings] [--version] [Qt options]

  --set CODE  open the &quot;Exercises&quot; window on the set with this code from
              the teacher (e.g. 1-23-2-1258-5): everyone with the same
              code gets the same tasks in the same order
  --seed N    exercise set number N (0 to 4294967295): with the same
              number everyone gets the same tasks; without it the number
              comes from the clock and is shown in the &quot;Exercises&quot; window
  --lang L    language for this run: ru - Russian, en - English; without
              it, the one chosen in &quot;Explore&quot; → &quot;Язык / Language&quot;,
              or Russian if none was chosen
  --reset-settings
              forget what was chosen in earlier runs (settings, folders,
              window places and sizes) and start as the first time
  --version   the program&apos;s version and licence
  -h, --help  this help

Other options are Qt&apos;s: -platform, -style and others.
</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>результат одним документом JSON</source>
        <translation>the result as one JSON document</translation>
    </message>
    <message>
        <source>сколько секунд ждать, пока файл таблицы занят другой программой, 0..86400 (по умолчанию 10; 0 - не ждать); не дождавшись - код 3</source>
        <translation>how many seconds to wait while the table file is in use by another program, 0..86400 (default 10; 0 - do not wait); if the wait runs out - code 3</translation>
    </message>
    <message>
        <source>файл таблицы (.dat)</source>
        <translation>table file (.dat)</translation>
    </message>
    <message>
        <source>ключ или информацию, которые таблица изменила бы (знака нет в Windows-1251, длиннее 255 байт), не принимать: код 2, ничего не сделано; без него - предупреждение</source>
        <translation>refuse a key or info that the table would change (a character not in Windows-1251, longer than 255 bytes): code 2, nothing done; without it - a warning</translation>
    </message>
    <message>
        <source>зерно генератора (0..4294967295): одно зерно - одни и те же ключи; без него - от часов</source>
        <translation>generator seed (0..4294967295): the same seed gives the same keys; without it - from the clock</translation>
    </message>
</context>
<context>
    <name>Exercises</name>
    <message>
        <source>: сумма </source>
        <translation>: sum </translation>
    </message>
    <message>
        <source>места нет: таблица полна</source>
        <translation>no room: the table is full</translation>
    </message>
    <message>
        <source>запись встанет в ячейку </source>
        <translation>the record goes into slot </translation>
    </message>
    <message>
        <source>, ключ найден в ячейке </source>
        <translation>, key found in slot </translation>
    </message>
    <message>
        <source>, ключа нет</source>
        <translation>, key not present</translation>
    </message>
    <message>
        <source>ячейка </source>
        <translation>slot </translation>
    </message>
    <message>
        <source>состояние </source>
        <translation>state </translation>
    </message>
    <message>
        <source>, ключ </source>
        <translation>, key </translation>
    </message>
    <message>
        <source>добавить </source>
        <translation>add </translation>
    </message>
    <message>
        <source>удалить </source>
        <translation>delete </translation>
    </message>
    <message>
        <source>найти </source>
        <translation>find </translation>
    </message>
    <message>
        <source>верно </source>
        <translation>correct: </translation>
    </message>
    <message>
        <source> из </source>
        <translation> of </translation>
    </message>
</context>
<context>
    <name>Experiment</name>
    <message>
        <source>шаг = 1 + (FNV-1a(ключ) mod 70), от 1 до 70</source>
        <translation>step = 1 + (FNV-1a(key) mod 70), from 1 to 70</translation>
    </message>
</context>
<context>
    <name>ExperimentPlot</name>
    <message>
        <source>опыт</source>
        <translation>experiment</translation>
    </message>
    <message>
        <source>опыт: вставка (неуспешный поиск)</source>
        <translation>experiment: insertion (unsuccessful search)</translation>
    </message>
    <message>
        <source>линейное пробирование: точно для 71 ячейки</source>
        <translation>linear probing: exact for 71 slots</translation>
    </message>
    <message>
        <source>линейное пробирование, вставка: точно для 71 ячейки</source>
        <translation>linear probing, insertion: exact for 71 slots</translation>
    </message>
    <message>
        <source>равномерное хеширование: точно для 71 ячейки</source>
        <translation>uniform hashing: exact for 71 slots</translation>
    </message>
    <message>
        <source>равномерное хеширование, вставка: точно для 71 ячейки</source>
        <translation>uniform hashing, insertion: exact for 71 slots</translation>
    </message>
    <message>
        <source>предел бесконечной таблицы: линейное ½(1 + 1/(1 − α))</source>
        <translation>limit for an infinite table: linear ½(1 + 1/(1 − α))</translation>
    </message>
    <message>
        <source>предел бесконечной таблицы: линейное ½(1 + 1/(1 − α)²)</source>
        <translation>limit for an infinite table: linear ½(1 + 1/(1 − α)²)</translation>
    </message>
    <message>
        <source>предел бесконечной таблицы: равномерное (1/α)·ln(1/(1 − α))</source>
        <translation>limit for an infinite table: uniform (1/α)·ln(1/(1 − α))</translation>
    </message>
    <message>
        <source>предел бесконечной таблицы: равномерное 1/(1 − α)</source>
        <translation>limit for an infinite table: uniform 1/(1 − α)</translation>
    </message>
    <message>
        <source>квадратичное: оценка (вторичное скучивание)</source>
        <translation>quadratic: estimate (secondary clustering)</translation>
    </message>
    <message>
        <source>квадратичное, вставка: оценка (вторичное скучивание)</source>
        <translation>quadratic, insertion: estimate (secondary clustering)</translation>
    </message>
    <message>
        <source>идеальная 8-битная функция, тот же шаг</source>
        <translation>ideal 8-bit function, same step</translation>
    </message>
    <message>
        <source>идеальная 8-битная функция, тот же шаг: вставка</source>
        <translation>ideal 8-bit function, same step: insertion</translation>
    </message>
    <message>
        <source>опыт: до этой вставки дошли меньше 95 % испытаний</source>
        <translation>experiment: fewer than 95% of trials reached this insertion</translation>
    </message>
    <message>
        <source>опыт, вставка: дошли меньше 95 % испытаний</source>
        <translation>experiment, insertion: fewer than 95% of trials reached it</translation>
    </message>
    <message>
        <source>Теория таблицы из 71 ячейки: опыта ещё не было</source>
        <translation>Theory for a table of 71 slots: no experiment yet</translation>
    </message>
    <message>
        <source>двойное хеширование</source>
        <translation>double hashing</translation>
    </message>
    <message>
        <source>%1 из %2 %3 (остановлен)</source>
        <translation>%1 of %2 %3 (stopped)</translation>
    </message>
    <message>
        <source>%1, %2: %3, зерно %4</source>
        <translation>%1, %2: %3, seed %4</translation>
    </message>
    <message>
        <source>α — доля занятых ячеек</source>
        <translation>α — share of occupied slots</translation>
    </message>
    <message>
        <source>пробы в среднем: у каждой пары выше — вставка, ниже — успешный поиск</source>
        <translation>mean probes: in each pair the upper is insertion, the lower successful search</translation>
    </message>
    <message>
        <source>Успешный поиск среди n = %1 ключей, %2</source>
        <translation>Successful search among n = %1 keys, %2</translation>
    </message>
    <message>
        <source>Неуспешный поиск: вставка n = %1, %2</source>
        <translation>Unsuccessful search: insertion n = %1, %2</translation>
    </message>
    <message>
        <source>опыт: %1</source>
        <translation>experiment: %1</translation>
    </message>
    <message>
        <source> (дошли %1 из %2 испытаний)</source>
        <translation> (%1 of %2 trials reached it)</translation>
    </message>
    <message>
        <source>точно для 71 ячейки: линейное пробирование %1, равномерное хеширование %2</source>
        <translation>exact for 71 slots: linear probing %1, uniform hashing %2</translation>
    </message>
    <message>
        <source>оценка для квадратичного (вторичное скучивание): %1</source>
        <translation>estimate for quadratic (secondary clustering): %1</translation>
    </message>
    <message>
        <source>идеальная 8-битная функция, тот же шаг: %1</source>
        <translation>ideal 8-bit function, same step: %1</translation>
    </message>
    <message>
        <source>предел бесконечной таблицы: линейное %1, равномерное %2</source>
        <translation>limit for an infinite table: linear %1, uniform %2</translation>
    </message>
</context>
<context>
    <name>ExperimentText</name>
    <message>
        <source>своя функция</source>
        <translation>own function</translation>
    </message>
    <message>
        <source>линейный шаг </source>
        <translation>linear step </translation>
    </message>
    <message>
        <source>квадратичный шаг </source>
        <translation>quadratic step </translation>
    </message>
    <message>
        <source>двойное хеширование (</source>
        <translation>double hashing (</translation>
    </message>
    <message>
        <source>Вставка не удалась при свободных ячейках: в </source>
        <translation>Insertion failed with free slots left: in </translation>
    </message>
    <message>
        <source> из </source>
        <translation> of </translation>
    </message>
    <message>
        <source>, в среднем на n = </source>
        <translation>, on average at n = </translation>
    </message>
    <message>
        <source>Самый длинный ряд занятых ячеек в среднем</source>
        <translation>Longest run of occupied slots on average</translation>
    </message>
    <message>
        <source> (и у идеальной 8-битной)</source>
        <translation> (and for the ideal 8-bit function)</translation>
    </message>
    <message>
        <source>: при α</source>
        <translation>: at α</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>идеальная 8-битная функция с тем же шагом (</source>
        <translation>ideal 8-bit function with the same step (</translation>
    </message>
    <message>
        <source> испытаний, начальная ячейка - случайная 8-битная сумма mod 71)</source>
        <translation> trials, home slot a random 8-bit sum mod 71)</translation>
    </message>
    <message>
        <source>меньше секунды</source>
        <translation>less than a second</translation>
    </message>
    <message>
        <source> с</source>
        <translation> s</translation>
    </message>
    <message>
        <source> мин </source>
        <translation> min </translation>
    </message>
    <message>
        <source> ч </source>
        <translation> h </translation>
    </message>
    <message>
        <source> мин</source>
        <translation> min</translation>
    </message>
    <message>
        <source>, осталось меньше секунды</source>
        <translation>, less than a second left</translation>
    </message>
    <message>
        <source>, осталось около </source>
        <translation>, about this much left: </translation>
    </message>
</context>
<context>
    <name>ExportFile</name>
    <message>
        <source>Не удалось сохранить</source>
        <translation>Could not save</translation>
    </message>
    <message>
        <source>Не удалось сохранить </source>
        <translation>Could not save </translation>
    </message>
    <message>
        <source>Рисунок PNG (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>Рисунок SVG (*.svg)</source>
        <translation>SVG image (*.svg)</translation>
    </message>
    <message>
        <source>Числа CSV (*.csv)</source>
        <translation>CSV numbers (*.csv)</translation>
    </message>
    <message>
        <source>Не удалось подготовить содержимое файла «%1».</source>
        <translation>Could not prepare the contents of the file “%1”.</translation>
    </message>
</context>
<context>
    <name>FileMessages</name>
    <message>
        <source>файл занят другой программой</source>
        <translation>the file is in use by another program</translation>
    </message>
    <message>
        <source>на диске нет места</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>такого файла нет</source>
        <translation>no such file</translation>
    </message>
    <message>
        <source>нет такой папки</source>
        <translation>no such folder</translation>
    </message>
    <message>
        <source>часть пути - не папка</source>
        <translation>part of the path is not a folder</translation>
    </message>
    <message>
        <source>слишком длинное имя</source>
        <translation>the name is too long</translation>
    </message>
    <message>
        <source>символические ссылки идут по кругу (или их больше 40 подряд)</source>
        <translation>symbolic links go round in a loop (or more than 40 in a row)</translation>
    </message>
    <message>
        <source>отказано в доступе: это чужая символическая ссылка в общей папке, и система не даёт идти по ней (fs.protected_symlinks)</source>
        <translation>permission denied: this is another user&apos;s symbolic link in a shared folder, and the system does not follow it (fs.protected_symlinks)</translation>
    </message>
    <message>
        <source>отказано в доступе</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>файловая система только для чтения</source>
        <translation>read-only file system</translation>
    </message>
    <message>
        <source>это папка, а не файл</source>
        <translation>this is a folder, not a file</translation>
    </message>
    <message>
        <source>файл занят: это выполняемая сейчас программа</source>
        <translation>the file is busy: it is a program running now</translation>
    </message>
    <message>
        <source>превышена дисковая квота</source>
        <translation>disk quota exceeded</translation>
    </message>
    <message>
        <source>файл больше, чем позволено (ulimit -f)</source>
        <translation>the file is larger than allowed (ulimit -f)</translation>
    </message>
    <message>
        <source>открыто слишком много файлов (ulimit -n)</source>
        <translation>too many open files (ulimit -n)</translation>
    </message>
    <message>
        <source>в системе открыто слишком много файлов</source>
        <translation>too many files open in the system</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода на устройстве</source>
        <translation>input/output error on the device</translation>
    </message>
    <message>
        <source>недостаточно памяти</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>это именованный канал (FIFO), а не файл</source>
        <translation>this is a named pipe (FIFO), not a file</translation>
    </message>
    <message>
        <source>это сокет, а не файл</source>
        <translation>this is a socket, not a file</translation>
    </message>
    <message>
        <source>это устройство, а не файл</source>
        <translation>this is a device, not a file</translation>
    </message>
    <message>
        <source>файл только для чтения</source>
        <translation>the file is read-only</translation>
    </message>
    <message>
        <source>файл короче таблицы: в нём </source>
        <translation>the file is shorter than a table: it has </translation>
    </message>
    <message>
        <source>, а таблица - </source>
        <translation>, and a table has </translation>
    </message>
    <message>
        <source>: не дождались за </source>
        <translation>: gave up waiting after </translation>
    </message>
    <message>
        <source> с</source>
        <translation> s</translation>
    </message>
    <message>
        <source>файл подменяли другим, пока команда работала (</source>
        <translation>the file was replaced by another while the command was running (</translation>
    </message>
    <message>
        <source>): ничего не записано</source>
        <translation>): nothing written</translation>
    </message>
    <message>
        <source>временный файл записи удалила другая программа: ничего не записано</source>
        <translation>another program deleted the temporary file being written: nothing written</translation>
    </message>
    <message>
        <source>, ждём до </source>
        <translation>, waiting up to </translation>
    </message>
    <message>
        <source> с…</source>
        <translation> s…</translation>
    </message>
</context>
<context>
    <name>Forms</name>
    <message>
        <source>&amp;Другие таблицы…</source>
        <translation>&amp;Other tables…</translation>
    </message>
</context>
<context>
    <name>KeySets</name>
    <message>
        <source>словаря русских слов</source>
        <translation>the Russian word list</translation>
    </message>
    <message>
        <source>списка английских слов</source>
        <translation>the English word list</translation>
    </message>
    <message>
        <source>Случайные ключи, как в оценке качества (коды 65-121)</source>
        <translation>Random keys, as in the quality evaluation (codes 65-121)</translation>
    </message>
    <message>
        <source>Случайные ключи из русских букв</source>
        <translation>Random keys of Russian letters</translation>
    </message>
    <message>
        <source>Ключи по порядку: key001, key002, ...</source>
        <translation>Sequential keys: key001, key002, ...</translation>
    </message>
    <message>
        <source>Ключи по порядку: ключ001, ключ002, ...</source>
        <translation>Sequential keys: ключ001, ключ002, ...</translation>
    </message>
    <message>
        <source>Русские слова (словарь hunspell-ru)</source>
        <translation>Russian words (hunspell-ru dictionary)</translation>
    </message>
    <message>
        <source>Английские слова (словарь wamerican)</source>
        <translation>English words (wamerican dictionary)</translation>
    </message>
    <message>
        <source>Ключи из файла</source>
        <translation>Keys from a file</translation>
    </message>
    <message>
        <source>Кодировка &quot;</source>
        <translation>The encoding &quot;</translation>
    </message>
    <message>
        <source>&quot; файла </source>
        <translation>&quot; of the file </translation>
    </message>
    <message>
        <source> не поддерживается: ключи из него не прочесть</source>
        <translation> is not supported: its keys cannot be read</translation>
    </message>
    <message>
        <source>Слишком много ключей: сосчитать можно не больше </source>
        <translation>Too many keys: at most this many can be counted: </translation>
    </message>
    <message>
        <source>Нет </source>
        <translation>Missing </translation>
    </message>
    <message>
        <source>. Установите пакет </source>
        <translation>. Install the package </translation>
    </message>
    <message>
        <source>файла правил </source>
        <translation>the affix file of </translation>
    </message>
</context>
<context>
    <name>KeyStream</name>
    <message>
        <source>Слишком много ключей: сосчитать можно не больше </source>
        <translation>Too many keys: at most this many can be counted: </translation>
    </message>
    <message>
        <source>при чтении изменён </source>
        <translation>on reading, changed: </translation>
    </message>
    <message>
        <source>при чтении изменено </source>
        <translation>on reading, changed: </translation>
    </message>
    <message>
        <source> у </source>
        <translation> for </translation>
    </message>
    <message>
        <source> знаки не из Windows-1251 заменены на «?»</source>
        <translation> the characters outside Windows-1251 were replaced by &quot;?&quot;</translation>
    </message>
    <message>
        <source>длиннее 255 байт и обрезан</source>
        <translation>is longer than 255 bytes and cut</translation>
    </message>
    <message>
        <source>длиннее 255 байт и обрезаны</source>
        <translation>are longer than 255 bytes and cut</translation>
    </message>
    <message>
        <source>пустых ключей: </source>
        <translation>empty keys: </translation>
    </message>
</context>
<context>
    <name>LabCommands</name>
    <message>
        <source>Добавлено записей: </source>
        <translation>Records added: </translation>
    </message>
    <message>
        <source>; проб всего </source>
        <translation>; probes in all </translation>
    </message>
    <message>
        <source>, в среднем </source>
        <translation>, on average </translation>
    </message>
    <message>
        <source>, самое большее </source>
        <translation>, at most </translation>
    </message>
    <message>
        <source>В таблице место только для </source>
        <translation>The table has room only for </translation>
    </message>
    <message>
        <source>В таблице нет места: заняты все ячейки
</source>
        <translation>The table has no room: all slots are occupied
</translation>
    </message>
    <message>
        <source>Не удалось добавить
</source>
        <translation>Could not add
</translation>
    </message>
    <message>
        <source>Опыт: Hash</source>
        <translation>Experiment: Hash</translation>
    </message>
    <message>
        <source>, испытаний </source>
        <translation>, trials </translation>
    </message>
    <message>
        <source>, зерно </source>
        <translation>, seed </translation>
    </message>
    <message>
        <source>Вставка n-й записи - неуспешный поиск при α = (n - 1)/71, успешный поиск - среди n записей при α = n/71.
</source>
        <translation>Inserting the n-th record is an unsuccessful search at α = (n - 1)/71; successful search is among n records at α = n/71.
</translation>
    </message>
    <message>
        <source>Теория для таблицы из 71 ячейки: линейн. - линейное пробирование, равном. - равномерное хеширование (обе точно)</source>
        <translation>Theory for a table of 71 slots: linear - linear probing, uniform - uniform hashing (both exact)</translation>
    </message>
    <message>
        <source>, квадр. - оценка вторичного скучивания</source>
        <translation>, quadr. - estimate with secondary clustering</translation>
    </message>
    <message>
        <source>; 8 бит - </source>
        <translation>; 8 bit - </translation>
    </message>
    <message>
        <source>вставка</source>
        <translation>insert</translation>
    </message>
    <message>
        <source>линейн.</source>
        <translation>linear</translation>
    </message>
    <message>
        <source>равном.</source>
        <translation>uniform</translation>
    </message>
    <message>
        <source>квадр.</source>
        <translation>quadr.</translation>
    </message>
    <message>
        <source>8 бит</source>
        <translation>8 bit</translation>
    </message>
    <message>
        <source>поиск</source>
        <translation>search</translation>
    </message>
    <message>
        <source>* - до этой вставки дошли меньше </source>
        <translation>* - fewer than </translation>
    </message>
    <message>
        <source> % испытаний: среднее только по дошедшим (сколько их - поле reached в --csv и --json).
</source>
        <translation>% of trials reached this insertion: the mean is over those that did (how many - the reached field in --csv and --json).
</translation>
    </message>
    <message>
        <source>--c1 и --c2 задают квадратичный шаг: они только с --step quadratic</source>
        <translation>--c1 and --c2 set the quadratic step: they go only with --step quadratic</translation>
    </message>
    <message>
        <source>--linear задаёт шкалу графика: нужен --png или --svg</source>
        <translation>--linear sets the chart&apos;s scale: --png or --svg is needed</translation>
    </message>
    <message>
        <source>&quot; - нужно linear, quadratic или double</source>
        <translation>&quot; - linear, quadratic or double is needed</translation>
    </message>
    <message>
        <source>шаг пробирования: linear (C1 = 1, C2 = 0, как в таблице программы; по умолчанию), quadratic (C1, C2 из --c1, --c2) или double (двойное хеширование, </source>
        <translation>probing step: linear (C1 = 1, C2 = 0, as in the program&apos;s table; the default), quadratic (C1, C2 from --c1, --c2) or double (double hashing, </translation>
    </message>
    <message>
        <source>C1 квадратичного шага, только с --step quadratic (по умолчанию 0)</source>
        <translation>C1 of the quadratic step, only with --step quadratic (default 0)</translation>
    </message>
    <message>
        <source>C2 квадратичного шага, только с --step quadratic (по умолчанию 1: ячейки h + i^2)</source>
        <translation>C2 of the quadratic step, only with --step quadratic (default 1: slots h + i^2)</translation>
    </message>
    <message>
        <source>результат таблицей CSV, по строке на n, с настройками опыта в строках # в начале</source>
        <translation>the result as a CSV table, a row per n, with the experiment&apos;s settings in # lines at the top</translation>
    </message>
    <message>
        <source>нарисовать график опыта, как его рисует окно «Опыты», в файл PNG</source>
        <translation>draw the experiment&apos;s chart, as the &quot;Experiments&quot; window draws it, into a PNG file</translation>
    </message>
    <message>
        <source>тот же график в файл SVG</source>
        <translation>the same chart into an SVG file</translation>
    </message>
    <message>
        <source>на графике линейная шкала проб до 20 (что выше - срезано) вместо логарифмической</source>
        <translation>a linear probe scale up to 20 on the chart (higher values are cut off) instead of a logarithmic one</translation>
    </message>
    <message>
        <source>добавить в файл таблицы N случайных записей (ключи как у keys, информация &quot;случайная запись k&quot;); для каждой - ключ, ячейка и число проб</source>
        <translation>add N random records to the table file (keys as from keys, info &quot;random record k&quot;); for each, the key, the slot and the number of probes</translation>
    </message>
    <message>
        <source>сколько записей добавить, 1..71, не больше, чем в таблице незанятых ячеек</source>
        <translation>how many records to add, 1..71, no more than the table&apos;s unoccupied slots</translation>
    </message>
    <message>
        <source>--hash fnv - для других таблиц: с --size, --scheme или --grow</source>
        <translation>--hash fnv is for other tables: with --size, --scheme or --grow</translation>
    </message>
    <message>
        <source>Опыт: </source>
        <translation>Experiment: </translation>
    </message>
    <message>
        <source>Опыт остановлен (Ctrl-C): проведено </source>
        <translation>Experiment stopped (Ctrl-C): done </translation>
    </message>
    <message>
        <source> из </source>
        <translation> of </translation>
    </message>
    <message>
        <source>; ниже - то, что успели измерить.
</source>
        <translation>; below is what was measured in time.
</translation>
    </message>
    <message>
        <source>&quot; - нужно 1, 2, 3 или fnv</source>
        <translation>&quot; - 1, 2, 3 or fnv is needed</translation>
    </message>
    <message>
        <source>функция начальной ячейки: 1, 2 или 3 (Hash1..Hash3; по умолчанию 1), у других таблиц ещё fnv (32-битная FNV-1a)</source>
        <translation>home slot function: 1, 2 or 3 (Hash1..Hash3; default 1), for other tables also fnv (32-bit FNV-1a)</translation>
    </message>
    <message>
        <source>число испытаний, 1..10000000 (по умолчанию 1000)</source>
        <translation>number of trials, 1..10000000 (default 1000)</translation>
    </message>
    <message>
        <source>опыт: пустые таблицы из 71 ячейки заполняются случайными ключами до конца или до неудачной вставки; среднее число проб при каждом заполнении n = 1..71 рядом с точной теорией таблицы из 71 ячейки и идеальной 8-битной функцией; с --size, --scheme, --grow - то же на других таблицах рядом с их теорией</source>
        <translation>experiment: empty tables of 71 slots are filled with random keys to the end or to a failed insertion; the mean number of probes at each fill n = 1..71 beside the exact theory of a table of 71 slots and the ideal 8-bit function; with --size, --scheme, --grow - the same on other tables beside their theory</translation>
    </message>
</context>
<context>
    <name>LanguageChoice</name>
    <message>
        <source>Не удалось сохранить выбор языка в настройках.</source>
        <translation>Could not save the choice of language in the settings.</translation>
    </message>
    <message>
        <source>&amp;Язык / Language</source>
        <translation>Язык / &amp;Language</translation>
    </message>
</context>
<context>
    <name>Output</name>
    <message>
        <source>Не удалось записать в стандартный вывод: </source>
        <translation>Could not write to standard output: </translation>
    </message>
</context>
<context>
    <name>Platform</name>
    <message>
        <source>; без экрана работает hashlab-cli (hashlab-cli --help)</source>
        <translation>; without a screen, use hashlab-cli (hashlab-cli --help)</translation>
    </message>
    <message>
        <source>hashlab: для Wayland нет модуля Qt (пакет qt6-wayland), а для XWayland не задан DISPLAY</source>
        <translation>hashlab: there is no Qt module for Wayland (package qt6-wayland), and DISPLAY is not set for XWayland</translation>
    </message>
    <message>
        <source>hashlab: нет графического экрана: не заданы DISPLAY, WAYLAND_DISPLAY и QT_QPA_PLATFORM</source>
        <translation>hashlab: no graphical display: DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are not set</translation>
    </message>
</context>
<context>
    <name>Plot</name>
    <message>
        <source>Ряд %1</source>
        <translation>Series %1</translation>
    </message>
    <message>
        <source>, нижняя граница</source>
        <translation>, lower bound</translation>
    </message>
    <message>
        <source>, верхняя граница</source>
        <translation>, upper bound</translation>
    </message>
</context>
<context>
    <name>PlotAccessible</name>
    <message>
        <source>График</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>Числа графика таблицей: строка на каждое %1</source>
        <translation>The chart&apos;s numbers as a table: a row for each value of %1</translation>
    </message>
</context>
<context>
    <name>PlotPaint</name>
    <message>
        <source>значения выше %1 срезаны</source>
        <translation>values above %1 cut off</translation>
    </message>
    <message>
        <source>График</source>
        <translation>Chart</translation>
    </message>
</context>
<context>
    <name>PlotView</name>
    <message>
        <source>Копировать рисунок</source>
        <translation>Copy picture</translation>
    </message>
    <message>
        <source>Сохранить рисунок...</source>
        <translation>Save picture...</translation>
    </message>
    <message>
        <source>Сохранить числа (CSV)...</source>
        <translation>Save numbers (CSV)...</translation>
    </message>
</context>
<context>
    <name>Plural: one</name>
    <message>
        <source>байт</source>
        <translation>byte</translation>
    </message>
    <message>
        <source>Добавлено</source>
        <translation>Added</translation>
    </message>
    <message>
        <source>добавлено</source>
        <translation>added</translation>
    </message>
    <message>
        <source>заданий</source>
        <translation>task</translation>
    </message>
    <message>
        <source>записей</source>
        <translation>record</translation>
    </message>
    <message>
        <source>знаков заменены</source>
        <translation>character replaced</translation>
    </message>
    <message>
        <source>испытаний</source>
        <translation>trial</translation>
    </message>
    <message>
        <source>испытаниях</source>
        <translation>trial</translation>
    </message>
    <message>
        <source>ключей</source>
        <translation>key</translation>
    </message>
    <message>
        <source>ключах</source>
        <translation>key</translation>
    </message>
    <message>
        <source>отброшено</source>
        <translation>dropped</translation>
    </message>
    <message>
        <source>попыток</source>
        <translation>attempt</translation>
    </message>
    <message>
        <source>проб</source>
        <translation>probe</translation>
    </message>
    <message>
        <source>ячеек</source>
        <translation>slot</translation>
    </message>
    <message>
        <source>ячейках</source>
        <translation>slot</translation>
    </message>
    <message>
        <source>бит</source>
        <translation>bit</translation>
    </message>
    <message>
        <source>сумм</source>
        <translation>sum</translation>
    </message>
    <message>
        <source>ячеек не получают</source>
        <translation>slot gets</translation>
    </message>
</context>
<context>
    <name>Plural: other</name>
    <message>
        <source>байт</source>
        <translation>bytes</translation>
    </message>
    <message>
        <source>Добавлено</source>
        <translation>Added</translation>
    </message>
    <message>
        <source>добавлено</source>
        <translation>added</translation>
    </message>
    <message>
        <source>заданий</source>
        <translation>tasks</translation>
    </message>
    <message>
        <source>записей</source>
        <translation>records</translation>
    </message>
    <message>
        <source>знаков заменены</source>
        <translation>characters replaced</translation>
    </message>
    <message>
        <source>испытаний</source>
        <translation>trials</translation>
    </message>
    <message>
        <source>испытаниях</source>
        <translation>trials</translation>
    </message>
    <message>
        <source>ключей</source>
        <translation>keys</translation>
    </message>
    <message>
        <source>ключах</source>
        <translation>keys</translation>
    </message>
    <message>
        <source>отброшено</source>
        <translation>dropped</translation>
    </message>
    <message>
        <source>попыток</source>
        <translation>attempts</translation>
    </message>
    <message>
        <source>проб</source>
        <translation>probes</translation>
    </message>
    <message>
        <source>ячеек</source>
        <translation>slots</translation>
    </message>
    <message>
        <source>ячейках</source>
        <translation>slots</translation>
    </message>
    <message>
        <source>бит</source>
        <translation>bits</translation>
    </message>
    <message>
        <source>сумм</source>
        <translation>sums</translation>
    </message>
    <message>
        <source>ячеек не получают</source>
        <translation>slots get</translation>
    </message>
</context>
<context>
    <name>Practice</name>
    <message>
        <source>: путь начинается в ячейке </source>
        <translation>: the path starts in slot </translation>
    </message>
    <message>
        <source>запись здесь</source>
        <translation>the record goes here</translation>
    </message>
    <message>
        <source>найден</source>
        <translation>found</translation>
    </message>
    <message>
        <source>ключа нет</source>
        <translation>key not present</translation>
    </message>
    <message>
        <source>места нет</source>
        <translation>no room</translation>
    </message>
    <message>
        <source>линейный шаг: C1 = 1, C2 = 0</source>
        <translation>linear step: C1 = 1, C2 = 0</translation>
    </message>
    <message>
        <source>квадратичный шаг: C1 = </source>
        <translation>quadratic step: C1 = </translation>
    </message>
    <message>
        <source>двойное хеширование: шаг ключа </source>
        <translation>double hashing: the key&apos;s step </translation>
    </message>
    <message>
        <source>сколько проб сделает поиск </source>
        <translation>how many probes will a search for </translation>
    </message>
    <message>
        <source> и найдёт ли ключ?</source>
        <translation> make, and will it find the key?</translation>
    </message>
    <message>
        <source>; что в ячейке </source>
        <translation>; what is in slot </translation>
    </message>
    <message>
        <source>путь добавления </source>
        <translation>the insertion path of </translation>
    </message>
    <message>
        <source>путь поиска </source>
        <translation>the search path of </translation>
    </message>
    <message>
        <source>): каждая ячейка по порядку, затем итог</source>
        <translation>): each slot in order, then the outcome</translation>
    </message>
    <message>
        <source>какие ячейки достигает h + i² из начальной ячейки </source>
        <translation>which slots does h + i² reach from home slot </translation>
    </message>
    <message>
        <source>? Отметить все</source>
        <translation>? Mark them all</translation>
    </message>
    <message>
        <source> ячеек:</source>
        <translation> slots:</translation>
    </message>
    <message>
        <source>добавление с проверкой повтора ключа </source>
        <translation>insertion with a check for a repeated key </translation>
    </message>
    <message>
        <source>: куда встанет запись, или ключ уже есть - в какой ячейке?</source>
        <translation>: where will the record go, or, if the key is already there, in which slot?</translation>
    </message>
    <message>
        <source>куда встанет запись с ключом %1?</source>
        <translation>where will the record with key %1 go?</translation>
    </message>
</context>
<context>
    <name>PracticeCommands</name>
    <message>
        <source>такого файла нет</source>
        <translation>no such file</translation>
    </message>
    <message>
        <source>не обычный файл</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>файл слишком большой для результатов: </source>
        <translation>the file is too large for results: </translation>
    </message>
    <message>
        <source> байт, а бывает не больше </source>
        <translation> bytes, and there are never more than </translation>
    </message>
    <message>
        <source>Файл	Ученик	Набор</source>
        <translation>File	Student	Set</translation>
    </message>
    <message>
        <source>	вид </source>
        <translation>	kind </translation>
    </message>
    <message>
        <source>	Итого	Ошибочных щелчков	Время
</source>
        <translation>	Total	Wrong clicks	Time
</translation>
    </message>
    <message>
        <source> из </source>
        <translation> of </translation>
    </message>
    <message>
        <source>  НЕ ДОВЕРЯТЬ: </source>
        <translation>  DO NOT TRUST: </translation>
    </message>
    <message>
        <source>другой набор: «</source>
        <translation>another set: “</translation>
    </message>
    <message>
        <source>», а не «</source>
        <translation>”, not “</translation>
    </message>
    <message>
        <source>отказано: </source>
        <translation>refused: </translation>
    </message>
    <message>
        <source> (удалена)</source>
        <translation> (deleted)</translation>
    </message>
    <message>
        <source>пуста</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>Набор </source>
        <translation>Set </translation>
    </message>
    <message>
        <source>   таблица: </source>
        <translation>   table: </translation>
    </message>
    <message>
        <source>   ответ: </source>
        <translation>   answer: </translation>
    </message>
    <message>
        <source>код набора: правила-номер-уровень-виды-задания, например 1-23-2-1258-5, или номер набора, как в окне</source>
        <translation>set code: rules-number-level-kinds-tasks, e.g. 1-23-2-1258-5, or a set number, as in the window</translation>
    </message>
    <message>
        <source>пересчитать файлы результатов учеников по их кодам наборов: по строке на ученика - набор, верно по видам, итого, ошибочные щелчки, время; файл, что не сходится со своим кодом, помечен</source>
        <translation>re-mark students&apos; result files by their set codes: a row per student - set, right per kind, total, wrong clicks, time; a file that does not match its code is flagged</translation>
    </message>
    <message>
        <source>hashlab-cli results FILE... [--set КОД] [--csv | --json]</source>
        <translation>hashlab-cli results FILE... [--set CODE] [--csv | --json]</translation>
    </message>
    <message>
        <source>файлы результатов (.json)</source>
        <translation>result files (.json)</translation>
    </message>
    <message>
        <source>принимать только этот набор; </source>
        <translation>accept only this set; </translation>
    </message>
    <message>
        <source>КОД</source>
        <translation>CODE</translation>
    </message>
    <message>
        <source>таблицей CSV, по строке на ученика</source>
        <translation>as a CSV table, a row per student</translation>
    </message>
    <message>
        <source>задания набора с ответами: ключ для учителя</source>
        <translation>the set&apos;s tasks with their answers: a key for the teacher</translation>
    </message>
    <message>
        <source>hashlab-cli exercises --set КОД [--json]</source>
        <translation>hashlab-cli exercises --set CODE [--json]</translation>
    </message>
</context>
<context>
    <name>ProbePlayer</name>
    <message>
        <source>… и ещё %1 …</source>
        <translation>… and %1 more …</translation>
    </message>
    <message>
        <source>&amp;Клавишами: Пробел или →</source>
        <translation>By &amp;keys: Space or →</translation>
    </message>
    <message>
        <source>&amp;Медленно: 1,5 с на пробу</source>
        <translation>&amp;Slow: 1.5 s per probe</translation>
    </message>
    <message>
        <source>&amp;Средне: 0,7 с на пробу</source>
        <translation>&amp;Medium: 0.7 s per probe</translation>
    </message>
    <message>
        <source>&amp;Быстро: 0,25 с на пробу</source>
        <translation>&amp;Fast: 0.25 s per probe</translation>
    </message>
    <message>
        <source>Проба %1 из %2. </source>
        <translation>Probe %1 of %2. </translation>
    </message>
    <message>
        <source>Пробел или → — не дожидаясь, Esc — всё сразу</source>
        <translation>Space or → — without waiting, Esc — all at once</translation>
    </message>
    <message>
        <source>Пробел или → — следующая проба, Esc — всё сразу</source>
        <translation>Space or → — next probe, Esc — all at once</translation>
    </message>
    <message>
        <source>&amp;Темп</source>
        <translation>&amp;Pace</translation>
    </message>
</context>
<context>
    <name>ProbeSteps</name>
    <message>
        <source>Ключ </source>
        <translation>Key </translation>
    </message>
    <message>
        <source> уже есть в ячейке </source>
        <translation> is already in slot </translation>
    </message>
    <message>
        <source>ячейка </source>
        <translation>slot </translation>
    </message>
    <message>
        <source> свободна</source>
        <translation> is free</translation>
    </message>
    <message>
        <source> занята ключом </source>
        <translation> holds key </translation>
    </message>
    <message>
        <source> помечена удалённой (ключ </source>
        <translation> is marked deleted (key </translation>
    </message>
    <message>
        <source> в неизвестном состоянии </source>
        <translation> is in an unknown state </translation>
    </message>
    <message>
        <source> (ключ </source>
        <translation> (key </translation>
    </message>
    <message>
        <source>проба </source>
        <translation>probe </translation>
    </message>
    <message>
        <source>, запомнена для записи</source>
        <translation>, kept for the record</translation>
    </message>
    <message>
        <source>, дальше: </source>
        <translation>, next: </translation>
    </message>
    <message>
        <source>, поиск идёт дальше: </source>
        <translation>, the search goes on: </translation>
    </message>
    <message>
        <source>: ключ уже есть, запись не добавлена</source>
        <translation>: the key is already there, the record is not added</translation>
    </message>
    <message>
        <source>: ключа нет, запись помещена в ячейку </source>
        <translation>: key not present, the record goes into slot </translation>
    </message>
    <message>
        <source>: ключа нет</source>
        <translation>: key not present</translation>
    </message>
    <message>
        <source>: ключ найден</source>
        <translation>: key found</translation>
    </message>
    <message>
        <source>: запись помечена удалённой</source>
        <translation>: the record is marked deleted</translation>
    </message>
    <message>
        <source>: запись помещена в ячейку </source>
        <translation>: the record goes into slot </translation>
    </message>
    <message>
        <source>ключ найден в ячейке </source>
        <translation>key found in slot </translation>
    </message>
    <message>
        <source>запись в ячейке </source>
        <translation>the record in slot </translation>
    </message>
    <message>
        <source> помечена удалённой</source>
        <translation> is marked deleted</translation>
    </message>
    <message>
        <source>запись помещена в ячейку </source>
        <translation>the record goes into slot </translation>
    </message>
    <message>
        <source>ключа нет: поиск остановила свободная ячейка </source>
        <translation>key not present: the search stopped at free slot </translation>
    </message>
    <message>
        <source>ключа нет; свободных ячеек нет, поиск прошёл всю таблицу</source>
        <translation>key not present; there are no free slots, the search went through the whole table</translation>
    </message>
    <message>
        <source>ни свободной, ни удалённой ячейки не нашлось: таблица полна</source>
        <translation>neither a free nor a deleted slot was found: the table is full</translation>
    </message>
    <message>
        <source>ключ уже есть в ячейке </source>
        <translation>the key is already in slot </translation>
    </message>
    <message>
        <source>: запись не добавлена</source>
        <translation>: the record is not added</translation>
    </message>
</context>
<context>
    <name>QtPrompts</name>
    <message>
        <source>Диск</source>
        <translation>Drive</translation>
    </message>
    <message>
        <source>Папка</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Файл изменен! Хотите сохранить?</source>
        <translation>The file has changed. Do you want to save it?</translation>
    </message>
    <message>
        <source>Файл «%1» уже существует. Заменить его?</source>
        <translation>The file “%1” already exists. Replace it?</translation>
    </message>
    <message>
        <source>Файл «%1» изменён на диске после открытия или сохранения. Заменить его?</source>
        <translation>The file “%1” has changed on disk since it was opened or saved. Replace it?</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Все файлы (*)</source>
        <translation>All files (*)</translation>
    </message>
</context>
<context>
    <name>QualityCommands</name>
    <message>
        <source>Неверный размер &quot;</source>
        <translation>Invalid size &quot;</translation>
    </message>
    <message>
        <source>&quot;: нужно ШИРИНАxВЫСОТА, каждое от 1 до </source>
        <translation>&quot;: WIDTHxHEIGHT is needed, each from 1 to </translation>
    </message>
    <message>
        <source>, например 640x480</source>
        <translation>, e.g. 640x480</translation>
    </message>
    <message>
        <source>--dict задаёт словарь: нужен --keys ru или --keys en</source>
        <translation>--dict sets the dictionary: --keys ru or --keys en is needed</translation>
    </message>
    <message>
        <source>--dict: нужно имя файла словаря</source>
        <translation>--dict: the dictionary&apos;s file name is needed</translation>
    </message>
    <message>
        <source>--count 0 (все ключи) - только для --keys ru, --keys en и --keys-file</source>
        <translation>--count 0 (all keys) is only for --keys ru, --keys en and --keys-file</translation>
    </message>
    <message>
        <source>Посчитано </source>
        <translation>Counted </translation>
    </message>
    <message>
        <source> из </source>
        <translation> of </translation>
    </message>
    <message>
        <source> запрошенных: больше ключей нет
</source>
        <translation> asked for: there are no more keys
</translation>
    </message>
    <message>
        <source>вне полосы 8-битной: </source>
        <translation>outside the 8-bit band: </translation>
    </message>
    <message>
        <source> (у идеальной в среднем </source>
        <translation> (the ideal one, on average </translation>
    </message>
    <message>
        <source>Полоса 8-битной (в --csv) - 95-процентные пределы чисел идеальной 8-битной функции в каждой ячейке: </source>
        <translation>The 8-bit band (in --csv) is the 95 percent limits of the ideal 8-bit function&apos;s counts in each slot: </translation>
    </message>
    <message>
        <source>&quot; - нужно одно из: </source>
        <translation>&quot; - one of these is needed: </translation>
    </message>
    <message>
        <source>откуда ключи: random - случайные, как в программе (по умолчанию); random-ru - случайные из русских букв; seq - key001, key002, ...; seq-ru - ключ001, ключ002, ...; ru - слова словаря hunspell-ru; en - слова /usr/share/dict/words (wamerican). У random и random-ru каждая функция получает свои ключи, у остальных - одни и те же</source>
        <translation>where the keys come from: random - random, as in the program (the default); random-ru - random Russian letters; seq - key001, key002, ...; seq-ru - ключ001, ключ002, ...; ru - words of the hunspell-ru dictionary; en - words of /usr/share/dict/words (wamerican). With random and random-ru each function gets keys of its own, with the others all get the same</translation>
    </message>
    <message>
        <source>НАБОР</source>
        <translation>SET</translation>
    </message>
    <message>
        <source>ключей на ячейку при идеальном распределении, 1..</source>
        <translation>keys per slot under an ideal spread, 1..</translation>
    </message>
    <message>
        <source> (по умолчанию 10: 710 ключей на функцию)</source>
        <translation> (default 10: 710 keys per function)</translation>
    </message>
    <message>
        <source>сколько ключей, 0..</source>
        <translation>how many keys, 0..</translation>
    </message>
    <message>
        <source> (по умолчанию 710; из словаря и файла - случайная выборка по --seed; 0 - все ключи словаря или файла; без --count файл берётся весь)</source>
        <translation> (default 710; from a dictionary or a file, a random sample by --seed; 0 - all the keys of the dictionary or file; without --count the whole file is taken)</translation>
    </message>
    <message>
        <source>ключи из файла UTF-8, по ключу в строке, одни и те же для всех трёх функций; идеал = ключей / 71. Пустые строки внутри файла - пустые ключи, перевод строки в конце файла пустого ключа не добавляет, метка BOM в начале пропускается</source>
        <translation>keys from a UTF-8 file, one key a line, the same for all three functions; ideal = keys / 71. Empty lines inside the file are empty keys, a line break at the end of the file adds no empty key, a BOM at the start is skipped</translation>
    </message>
    <message>
        <source>другой словарь вместо системного: для --keys ru - файл .dic hunspell (рядом с ним .aff с его кодировкой в строке SET), для --keys en - список слов UTF-8, по слову в строке</source>
        <translation>another dictionary instead of the system&apos;s: for --keys ru a hunspell .dic file (with its .aff beside it, giving its encoding in the SET line), for --keys en a UTF-8 word list, one word a line</translation>
    </message>
    <message>
        <source>результат одним документом JSON</source>
        <translation>the result as one JSON document</translation>
    </message>
    <message>
        <source>числа ключей по ячейкам таблицей CSV: ячейка, три функции, ожидаемые уровни (равномерный и 8-битный) и 95-процентная полоса 8-битной функции; в строках # в начале - откуда ключи и оценки функций</source>
        <translation>key counts per slot as a CSV table: slot, the three functions, the expected levels (uniform and 8-bit) and the 95 percent band of the 8-bit function; the # lines at the top say where the keys came from and how the functions scored</translation>
    </message>
    <message>
        <source>нарисовать график, как его рисует программа, в файл PNG</source>
        <translation>draw the chart, as the program draws it, into a PNG file</translation>
    </message>
    <message>
        <source>тот же график в файл SVG</source>
        <translation>the same chart into an SVG file</translation>
    </message>
    <message>
        <source>случайные ключи оценки качества (5-14 символов с кодами 65-121), по одному в строке</source>
        <translation>the quality evaluation&apos;s random keys (5-14 characters with codes 65-121), one a line</translation>
    </message>
    <message>
        <source> (по умолчанию 10)</source>
        <translation> (default 10)</translation>
    </message>
    <message>
        <source>оценка качества трёх хеш-функций: число ключей в каждой из 71 ячейки и отклонение от идеала (сумма |число - идеал| по всем ячейкам) рядом со средним отклонением идеально случайной функции; ключи случайные (для каждой функции свои), по порядку, из словаря или из файла</source>
        <translation>quality evaluation of the three hash functions: the number of keys in each of the 71 slots and the deviation from the ideal (sum of |count - ideal| over all slots) beside the mean deviation of an ideally random function; keys random (each function its own), sequential, from a dictionary or from a file</translation>
    </message>
    <message>
        <source>--size ШИРИНАxВЫСОТА задан дважды</source>
        <translation>--size WIDTHxHEIGHT given twice</translation>
    </message>
    <message>
        <source>--size M (размер таблицы) задан дважды</source>
        <translation>--size M (the table size) given twice</translation>
    </message>
    <message>
        <source>Таблица из </source>
        <translation>Table of </translation>
    </message>
    <message>
        <source>: 8-битные суммы Hash1..Hash3 mod </source>
        <translation>: 8-bit sums Hash1..Hash3 mod </translation>
    </message>
    <message>
        <source>, идеал </source>
        <translation>, ideal </translation>
    </message>
    <message>
        <source> на ячейку
</source>
        <translation> per slot
</translation>
    </message>
    <message>
        <source>с ключами: </source>
        <translation>with keys: </translation>
    </message>
    <message>
        <source>--size ШИРИНАxВЫСОТА задаёт размер картинки: нужен --png или --svg</source>
        <translation>--size WIDTHxHEIGHT sets the picture&apos;s size: --png or --svg is needed</translation>
    </message>
    <message>
        <source>График рисуется для таблицы из 71 ячейки: при --size </source>
        <translation>The chart is drawn for a table of 71 slots: with --size </translation>
    </message>
    <message>
        <source> - только текст, --csv или --json</source>
        <translation> - only text, --csv or --json</translation>
    </message>
    <message>
        <source>M - размер таблицы, </source>
        <translation>M - the table size, </translation>
    </message>
    <message>
        <source> (по умолчанию 71): 8-битные суммы mod M, ступени идеальной 8-битной функции и её полоса для M; ШИРИНАxВЫСОТА - размер картинки --png и --svg (по умолчанию 640x480); можно оба, двумя --size</source>
        <translation> (default 71): 8-bit sums mod M, the steps of the ideal 8-bit function and its band for M; WIDTHxHEIGHT - the size of the --png and --svg picture (default 640x480); both can be given, with two --size</translation>
    </message>
    <message>
        <source>hashlab-cli quality [--seed S] [--keys НАБОР [--dict FILE] | --keys-file FILE] [--count N | --keys-per-bucket N] [--size M] [--json | --csv] [--png FILE] [--svg FILE] [--size WxH]</source>
        <translation>hashlab-cli quality [--seed S] [--keys SET [--dict FILE] | --keys-file FILE] [--count N | --keys-per-bucket N] [--size M] [--json | --csv] [--png FILE] [--svg FILE] [--size WxH]</translation>
    </message>
    <message>
        <source>hashlab-cli: предупреждение: </source>
        <translation>hashlab-cli: warning: </translation>
    </message>
</context>
<context>
    <name>Results</name>
    <message>
        <source>ожидался объект JSON</source>
        <translation>a JSON object was expected</translation>
    </message>
    <message>
        <source>нет поля &quot;</source>
        <translation>no field &quot;</translation>
    </message>
    <message>
        <source>поле &quot;</source>
        <translation>field &quot;</translation>
    </message>
    <message>
        <source>&quot; - не целое число</source>
        <translation>&quot; is not a whole number</translation>
    </message>
    <message>
        <source> - вне допустимого, от </source>
        <translation> is out of range, from </translation>
    </message>
    <message>
        <source> до </source>
        <translation> to </translation>
    </message>
    <message>
        <source>&quot; - не строка</source>
        <translation>&quot; is not a string</translation>
    </message>
    <message>
        <source>&quot; длиннее </source>
        <translation>&quot; is longer than </translation>
    </message>
    <message>
        <source> байт</source>
        <translation> bytes</translation>
    </message>
    <message>
        <source>&quot; - не true и не false</source>
        <translation>&quot; is neither true nor false</translation>
    </message>
    <message>
        <source>&quot;key_hex&quot; - не шестнадцатеричные байты ключа</source>
        <translation>&quot;key_hex&quot; is not the key&apos;s bytes in hexadecimal</translation>
    </message>
    <message>
        <source>&quot; - нужно free, full или deleted</source>
        <translation>&quot; - free, full or deleted is needed</translation>
    </message>
    <message>
        <source>&quot;clicks&quot; - не список</source>
        <translation>&quot;clicks&quot; is not a list</translation>
    </message>
    <message>
        <source>щелчков больше, чем бывает на пути (</source>
        <translation>more clicks than a path ever has (</translation>
    </message>
    <message>
        <source>щелчок &quot;</source>
        <translation>click &quot;</translation>
    </message>
    <message>
        <source>&quot; - нет такого итога (stored, found, absent, no_room)</source>
        <translation>&quot; - there is no such outcome (stored, found, absent, no_room)</translation>
    </message>
    <message>
        <source>&quot;slots&quot; - не список</source>
        <translation>&quot;slots&quot; is not a list</translation>
    </message>
    <message>
        <source>ячеек больше 71</source>
        <translation>more than 71 slots</translation>
    </message>
    <message>
        <source>ячейка </source>
        <translation>slot </translation>
    </message>
    <message>
        <source> отмечена дважды</source>
        <translation> is marked twice</translation>
    </message>
    <message>
        <source>неизвестный вид задания</source>
        <translation>unknown kind of task</translation>
    </message>
    <message>
        <source>&quot;own_table&quot; - не список</source>
        <translation>&quot;own_table&quot; is not a list</translation>
    </message>
    <message>
        <source>в &quot;own_table&quot; ячейка </source>
        <translation>in &quot;own_table&quot; slot </translation>
    </message>
    <message>
        <source> дважды</source>
        <translation> appears twice</translation>
    </message>
    <message>
        <source>Имя длиннее </source>
        <translation>The name is longer than </translation>
    </message>
    <message>
        <source>файл слишком большой для результатов: </source>
        <translation>the file is too large for results: </translation>
    </message>
    <message>
        <source> байт, а бывает не больше </source>
        <translation> bytes, and there are never more than </translation>
    </message>
    <message>
        <source>вложенность JSON глубже, чем бывает в файле результатов</source>
        <translation>JSON nested deeper than a results file ever is</translation>
    </message>
    <message>
        <source>файл пуст</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>файл обрезан: JSON кончается на полуслове</source>
        <translation>the file is cut short: the JSON ends mid-word</translation>
    </message>
    <message>
        <source>не JSON (ошибка в байте </source>
        <translation>not JSON (error at byte </translation>
    </message>
    <message>
        <source>это не файл результатов hashlab (нет &quot;format&quot;: &quot;hashlab-results&quot;)</source>
        <translation>this is not a hashlab results file (no &quot;format&quot;: &quot;hashlab-results&quot;)</translation>
    </message>
    <message>
        <source>файл программы «</source>
        <translation>the file is from program “</translation>
    </message>
    <message>
        <source>» с правилами заданий </source>
        <translation>” with task rules </translation>
    </message>
    <message>
        <source>, а эта версия знает правила </source>
        <translation>, and this version knows rules </translation>
    </message>
    <message>
        <source>: пересчитать его может только версия с теми же правилами</source>
        <translation>: only a version with the same rules can re-mark it</translation>
    </message>
    <message>
        <source>правила </source>
        <translation>rules </translation>
    </message>
    <message>
        <source> файла не те, что в коде набора «</source>
        <translation> of the file are not those of the set code “</translation>
    </message>
    <message>
        <source>&quot;tasks&quot; - не список</source>
        <translation>&quot;tasks&quot; is not a list</translation>
    </message>
    <message>
        <source>запись </source>
        <translation>entry </translation>
    </message>
    <message>
        <source> списка заданий: </source>
        <translation> of the task list: </translation>
    </message>
    <message>
        <source>задание </source>
        <translation>task </translation>
    </message>
    <message>
        <source>такого в наборе нет (в наборе </source>
        <translation>no such task in the set (the set has </translation>
    </message>
    <message>
        <source>записано в файле дважды</source>
        <translation>written twice in the file</translation>
    </message>
    <message>
        <source>&quot;seconds&quot; - не время от 0 до </source>
        <translation>&quot;seconds&quot; is not a time from 0 to </translation>
    </message>
    <message>
        <source> с</source>
        <translation> s</translation>
    </message>
    <message>
        <source>у задания этого вида не бывает своей таблицы</source>
        <translation>a task of this kind never has a table of its own</translation>
    </message>
    <message>
        <source> в файле вида </source>
        <translation> is of kind </translation>
    </message>
    <message>
        <source>, а в наборе вида </source>
        <translation> in the file, and of kind </translation>
    </message>
    <message>
        <source>: без ответа, но отмечено верным</source>
        <translation>: no answer, yet marked right</translation>
    </message>
    <message>
        <source>: в файле отмечено </source>
        <translation>: the file marks it </translation>
    </message>
    <message>
        <source>верным</source>
        <translation>right</translation>
    </message>
    <message>
        <source>неверным</source>
        <translation>wrong</translation>
    </message>
    <message>
        <source>, а ответ </source>
        <translation>, and the answer is </translation>
    </message>
    <message>
        <source>верен</source>
        <translation>right</translation>
    </message>
    <message>
        <source>неверен</source>
        <translation>wrong</translation>
    </message>
    <message>
        <source>задания </source>
        <translation>task </translation>
    </message>
    <message>
        <source> нет в файле</source>
        <translation> is not in the file</translation>
    </message>
</context>
<context>
    <name>RussianWords</name>
    <message>
        <source>Лицензия: GNU GPL версии 3 или более поздней (GPL-3.0-or-later)
</source>
        <translation>Licence: GNU GPL version 3 or later (GPL-3.0-or-later)
</translation>
    </message>
</context>
<context>
    <name>SeedEdit</name>
    <message>
        <source>целое число от 0 до %1</source>
        <translation>a whole number from 0 to %1</translation>
    </message>
</context>
<context>
    <name>SetCode</name>
    <message>
        <source>правила-номер-уровень-виды-задания, например 1-23-2-1258-5</source>
        <translation>rules-number-level-kinds-tasks, e.g. 1-23-2-1258-5</translation>
    </message>
    <message>
        <source>Код набора </source>
        <translation>Set code </translation>
    </message>
    <message>
        <source> - не число; нужно </source>
        <translation> is not a number; needed: </translation>
    </message>
    <message>
        <source> - без нулей впереди</source>
        <translation> - no leading zeros</translation>
    </message>
    <message>
        <source> - вне допустимого, от </source>
        <translation> is out of range, from </translation>
    </message>
    <message>
        <source> до </source>
        <translation> to </translation>
    </message>
    <message>
        <source>Код набора пуст; нужно </source>
        <translation>The set code is empty; needed: </translation>
    </message>
    <message>
        <source> или номер набора</source>
        <translation> or a set number</translation>
    </message>
    <message>
        <source>Код набора слишком длинный; нужно </source>
        <translation>The set code is too long; needed: </translation>
    </message>
    <message>
        <source>номер набора</source>
        <translation>set number</translation>
    </message>
    <message>
        <source>: нужно пять чисел через дефис: </source>
        <translation>: five numbers joined by hyphens are needed: </translation>
    </message>
    <message>
        <source>правила</source>
        <translation>rules</translation>
    </message>
    <message>
        <source>: правила заданий </source>
        <translation>: task rules </translation>
    </message>
    <message>
        <source> этой версии программы не известны (она знает правила </source>
        <translation> are unknown to this version of the program (it knows rules </translation>
    </message>
    <message>
        <source>); откройте его той версией, что его дала</source>
        <translation>); open it with the version that gave it</translation>
    </message>
    <message>
        <source>уровень</source>
        <translation>level</translation>
    </message>
    <message>
        <source>: виды </source>
        <translation>: kinds </translation>
    </message>
    <message>
        <source> - пусто; нужны цифры видов заданий</source>
        <translation> is empty; the digits of task kinds are needed</translation>
    </message>
    <message>
        <source>: вид </source>
        <translation>: kind </translation>
    </message>
    <message>
        <source> - нужны цифры от 1 до </source>
        <translation> - digits from 1 to </translation>
    </message>
    <message>
        <source> - каждый вид один раз, по возрастанию</source>
        <translation> - each kind once, in ascending order</translation>
    </message>
    <message>
        <source>заданий каждого вида</source>
        <translation>tasks of each kind</translation>
    </message>
    <message>
        <source>начальная ячейка</source>
        <translation>home slot</translation>
    </message>
    <message>
        <source>куда встанет запись</source>
        <translation>where the record goes</translation>
    </message>
    <message>
        <source>сколько проб</source>
        <translation>how many probes</translation>
    </message>
    <message>
        <source>что в ячейке после операций</source>
        <translation>what is in the slot after the operations</translation>
    </message>
    <message>
        <source>путь: линейный шаг</source>
        <translation>path: linear step</translation>
    </message>
    <message>
        <source>путь: квадратичный шаг</source>
        <translation>path: quadratic step</translation>
    </message>
    <message>
        <source>путь: двойное хеширование</source>
        <translation>path: double hashing</translation>
    </message>
    <message>
        <source>ячейки h + i²</source>
        <translation>slots h + i²</translation>
    </message>
    <message>
        <source>вид </source>
        <translation>kind </translation>
    </message>
    <message>
        <source>уровень 2: Hash2 и Hash3 для начальной ячейки; таблицы полнее, половина с кластером через переход от 70 к 0; шесть операций</source>
        <translation>level 2: Hash2 and Hash3 for the home slot; fuller tables, half of them with a cluster wrapping from 70 to 0; six operations</translation>
    </message>
    <message>
        <source>уровень 1: Hash1; таблицы примерно из дюжины записей; четыре операции</source>
        <translation>level 1: Hash1; tables of about a dozen records; four operations</translation>
    </message>
    <message>
        <source>уровень 2: Hash2 и Hash3 для начальной ячейки; таблицы полнее, с кластером через переход от 70 к 0 и удалёнными ячейками; квадратичный шаг со своими C1 и C2; пути длиннее, все задания «куда встанет» - с коллизиями</source>
        <translation>level 2: Hash2 and Hash3 for the home slot; fuller tables, with a cluster wrapping from 70 to 0 and deleted slots; a quadratic step with its own C1 and C2; longer paths, every &quot;where does it go&quot; task with collisions</translation>
    </message>
    <message>
        <source>уровень 1: Hash1; таблицы примерно из дюжины записей; квадратичный шаг h + i²; пути покороче</source>
        <translation>level 1: Hash1; tables of about a dozen records; quadratic step h + i²; shorter paths</translation>
    </message>
    <message>
        <source>куда встанет запись с проверкой повтора</source>
        <translation>where the record goes with a check for a repeat</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Настройки не сохраняются</source>
        <translation>Settings are not being saved</translation>
    </message>
    <message>
        <source>Не удалось записать файл настроек
%1
Выбранное в этом сеансе не запомнится.</source>
        <translation>Could not write the settings file
%1
What is chosen in this session will not be remembered.</translation>
    </message>
    <message>
        <source>Настройки не прочитаны</source>
        <translation>Settings not read</translation>
    </message>
    <message>
        <source>Файл настроек не прочитать:
%1
Окна открыты как в первый раз; выбранное в этом сеансе не запомнится, а сам файл остаётся как был.</source>
        <translation>The settings file cannot be read:
%1
The windows open as the first time; what is chosen in this session will not be remembered, and the file itself stays as it was.</translation>
    </message>
    <message>
        <source>Настройки не сброшены</source>
        <translation>Settings not reset</translation>
    </message>
    <message>
        <source>Не удалось записать файл настроек
%1</source>
        <translation>Could not write the settings file
%1</translation>
    </message>
</context>
<context>
    <name>SizeLesson</name>
    <message>
        <source>Размер таблицы должен быть от </source>
        <translation>The table size must be from </translation>
    </message>
    <message>
        <source> до </source>
        <translation> to </translation>
    </message>
    <message>
        <source>, а задан </source>
        <translation>, and it is </translation>
    </message>
    <message>
        <source> больше 256: у 8-битной суммы всего 256 значений, и </source>
        <translation> is over 256: an 8-bit sum has only 256 values, and </translation>
    </message>
    <message>
        <source> ни одной суммы - ни одного ключа, какой бы хорошей ни была функция.</source>
        <translation> no sum - no key at all, however good the function.</translation>
    </message>
    <message>
        <source>m = 256: каждая из 256 сумм - своя ячейка; ячейку решает сама сумма, без смешивания.</source>
        <translation>m = 256: each of the 256 sums has a slot of its own; the sum itself decides the slot, with no mixing.</translation>
    </message>
    <message>
        <source> - степень двойки: сумма mod </source>
        <translation> is a power of two: the sum mod </translation>
    </message>
    <message>
        <source> - это её младшие </source>
        <translation> is its lowest </translation>
    </message>
    <message>
        <source>, старшие биты суммы отброшены (Hash2 mod </source>
        <translation>, the sum&apos;s higher bits are dropped (Hash2 mod </translation>
    </message>
    <message>
        <source> не видит старших битов суммы байтов). Каждой ячейке достаётся ровно </source>
        <translation> does not see the higher bits of the byte sum). Each slot gets exactly </translation>
    </message>
    <message>
        <source>, но ключи с похожими младшими битами собираются в немногих ячейках.</source>
        <translation>, but keys with similar low bits gather in a few slots.</translation>
    </message>
    <message>
        <source> - простое: остаток от деления на него зависит от всех битов суммы, суммы расходятся по всем ячейкам</source>
        <translation> is prime: the remainder on dividing by it depends on all bits of the sum, the sums spread over all slots</translation>
    </message>
    <message>
        <source>, по </source>
        <translation>, </translation>
    </message>
    <message>
        <source> или </source>
        <translation> or </translation>
    </message>
    <message>
        <source> на ячейку.</source>
        <translation> per slot.</translation>
    </message>
    <message>
        <source> делится на </source>
        <translation> is divisible by </translation>
    </message>
    <message>
        <source>: младшие биты суммы решают остаток от деления на </source>
        <translation>: the sum&apos;s low bits decide the remainder mod </translation>
    </message>
    <message>
        <source> и здесь</source>
        <translation> here too</translation>
    </message>
    <message>
        <source> нечётное: остаток зависит от всех битов суммы</source>
        <translation> is odd: the remainder depends on all bits of the sum</translation>
    </message>
    <message>
        <source>; на ячейку от </source>
        <translation>; per slot from </translation>
    </message>
    <message>
        <source> сумм.</source>
        <translation> sums.</translation>
    </message>
    <message>
        <source> Ступени идеальной 8-битной функции и её полоса - для m = </source>
        <translation> The steps of the ideal 8-bit function and its band are for m = </translation>
    </message>
</context>
<context>
    <name>SizeLessonPlot</name>
    <message>
        <source>; суммы mod %1</source>
        <translation>; sums mod %1</translation>
    </message>
    <message>
        <source>Ячейка таблицы из %1</source>
        <translation>Slot of a table of %1</translation>
    </message>
    <message>
        <source>Ключей в ячейке</source>
        <translation>Keys in the slot</translation>
    </message>
    <message>
        <source>полоса 95 % идеальной 8-битной при m = %1</source>
        <translation>95% band of the ideal 8-bit function at m = %1</translation>
    </message>
    <message>
        <source>Равномерная функция (N/%1)</source>
        <translation>Uniform function (N/%1)</translation>
    </message>
    <message>
        <source>Идеальная 8-битная (%1)</source>
        <translation>Ideal 8-bit function (%1)</translation>
    </message>
    <message>
        <source>Идеальная 8-битная (%1 в %2 ячейках, 0 в остальных)</source>
        <translation>Ideal 8-bit function (%1 in %2 slots, 0 in the rest)</translation>
    </message>
    <message>
        <source>Идеальная 8-битная (%1, %2)</source>
        <translation>Ideal 8-bit function (%1, %2)</translation>
    </message>
</context>
<context>
    <name>StatusTexts</name>
    <message>
        <source>Добавлен</source>
        <translation>Added</translation>
    </message>
    <message>
        <source>Не добавлен</source>
        <translation>Not added</translation>
    </message>
    <message>
        <source>Найден</source>
        <translation>Found</translation>
    </message>
    <message>
        <source>Не найден</source>
        <translation>Not found</translation>
    </message>
    <message>
        <source>Удалён</source>
        <translation>Deleted</translation>
    </message>
    <message>
        <source>Не удалён</source>
        <translation>Not deleted</translation>
    </message>
    <message>
        <source>ячейка %1</source>
        <translation>slot %1</translation>
    </message>
    <message>
        <source>мест нет</source>
        <translation>no room</translation>
    </message>
    <message>
        <source>до свободной %1</source>
        <translation>up to free slot %1</translation>
    </message>
    <message>
        <source>свободных нет</source>
        <translation>no free slots</translation>
    </message>
    <message>
        <source>%1 %2: хеш %3, %4, %5</source>
        <translation>%1 %2: hash %3, %4, %5</translation>
    </message>
    <message>
        <source>Добавление</source>
        <translation>Insertion</translation>
    </message>
    <message>
        <source>Поиск</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Удаление</source>
        <translation>Deletion</translation>
    </message>
    <message>
        <source>%1 ключа «%2»: начальная ячейка (Hash1) %3, %4:
%5
%6</source>
        <translation>%1 of key “%2”: home slot (Hash1) %3, %4:
%5
%6</translation>
    </message>
    <message>
        <source>Ячейка %1: свободна</source>
        <translation>Slot %1: free</translation>
    </message>
    <message>
        <source>запись с ключом %1</source>
        <translation>record with key %1</translation>
    </message>
    <message>
        <source>удалённая запись с ключом %1</source>
        <translation>deleted record with key %1</translation>
    </message>
    <message>
        <source>ключ %1, байт состояния %2</source>
        <translation>key %1, state byte %2</translation>
    </message>
    <message>
        <source>находит эту ячейку</source>
        <translation>finds this slot</translation>
    </message>
    <message>
        <source>находит ячейку %1</source>
        <translation>finds slot %1</translation>
    </message>
    <message>
        <source>ключа не находит</source>
        <translation>does not find the key</translation>
    </message>
    <message>
        <source>Ячейка %1: %2
Начальная ячейка (Hash1): %3
Поиск ключа: %4, %5</source>
        <translation>Slot %1: %2
Home slot (Hash1): %3
Search for the key: %4, %5</translation>
    </message>
    <message>
        <source>Таблица записана в «%1» (%2)</source>
        <translation>Table written to “%1” (%2)</translation>
    </message>
    <message>
        <source>Таблица записана в файл %1</source>
        <translation>Table written to the file %1</translation>
    </message>
    <message>
        <source>файл «%1» занят другой программой (PID %2)</source>
        <translation>the file “%1” is in use by another program (PID %2)</translation>
    </message>
    <message>
        <source>файл «%1» занят другой программой</source>
        <translation>the file “%1” is in use by another program</translation>
    </message>
    <message>
        <source>. Повторить?</source>
        <translation>. Retry?</translation>
    </message>
    <message>
        <source>Таблица не сохранена: </source>
        <translation>Table not saved: </translation>
    </message>
    <message>
        <source>Таблица не открыта: </source>
        <translation>Table not opened: </translation>
    </message>
    <message>
        <source>Ключ изменён: </source>
        <translation>Key changed: </translation>
    </message>
    <message>
        <source>Рисунок скопирован в буфер обмена</source>
        <translation>Picture copied to the clipboard</translation>
    </message>
    <message>
        <source>Рисунок %1×%2 точек скопирован в буфер обмена: его можно вставить в отчёт</source>
        <translation>A %1×%2 pixel picture was copied to the clipboard: it can be pasted into a report</translation>
    </message>
    <message>
        <source>без имени</source>
        <translation>untitled</translation>
    </message>
    <message>
        <source>Таблица ещё не сохранялась в файл</source>
        <translation>The table has not been saved to a file yet</translation>
    </message>
    <message>
        <source>Файл: %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>
* — есть несохранённые изменения</source>
        <translation>
* — there are unsaved changes</translation>
    </message>
    <message>
        <source>%1 %2: проб %3, ср. %4, макс. %5</source>
        <translation>%1 %2: probes %3, mean %4, max %5</translation>
    </message>
    <message>
        <source>Случайное заполнение: %1 %2.
Проб всего %3, в среднем %4, самое большее %5.
В таблице отмечен самый длинный путь:
%6</source>
        <translation>Random fill: %1 %2.
Probes in all %3, on average %4, at most %5.
The longest path is marked in the table:
%6</translation>
    </message>
    <message>
        <source>По&amp;вторить</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>От&amp;менить</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>Повторено: </source>
        <translation>Redone: </translation>
    </message>
    <message>
        <source>Отменено: </source>
        <translation>Undone: </translation>
    </message>
    <message>
        <source>Изменена ячейка </source>
        <translation>Changed slot </translation>
    </message>
    <message>
        <source>Изменены ячейки: </source>
        <translation>Changed slots: </translation>
    </message>
    <message>
        <source>Уже есть</source>
        <translation>Already there</translation>
    </message>
    <message>
        <source>Добавление с проверкой повтора</source>
        <translation>Insertion with a check for a repeat</translation>
    </message>
    <message>
        <source>α с удал. </source>
        <translation>α with del. </translation>
    </message>
    <message>
        <source>%1/%2/%3 · %4 · усп. %5 (%6) · неусп. %7 (%8)</source>
        <translation>%1/%2/%3 · %4 · succ. %5 (%6) · unsucc. %7 (%8)</translation>
    </message>
</context>
<context>
    <name>TFormAnalysis</name>
    <message>
        <source>Функция</source>
        <translation>Function</translation>
    </message>
    <message>
        <source>Отклонение</source>
        <translation>Deviation</translation>
    </message>
    <message>
        <source>Ожидается
у равномерной</source>
        <translation>Expected
if uniform</translation>
    </message>
    <message>
        <source>Ожидается
у 8-битной</source>
        <translation>Expected
if 8-bit</translation>
    </message>
    <message>
        <source>χ² против
равномерной</source>
        <translation>χ² against
uniform</translation>
    </message>
    <message>
        <source>χ² против
8-битной</source>
        <translation>χ² against
8-bit</translation>
    </message>
    <message>
        <source>p (8 бит)</source>
        <translation>p (8-bit)</translation>
    </message>
    <message>
        <source>Хеш-функция</source>
        <translation>Hash function</translation>
    </message>
    <message>
        <source>Сумма |n − N/71| по всем 71 ячейкам: чем меньше, тем ровнее</source>
        <translation>Sum of |n − N/71| over all 71 slots: the smaller, the more even</translation>
    </message>
    <message>
        <source>Среднее отклонение функции, равномерной по 71 ячейке, на стольких же ключах</source>
        <translation>Mean deviation of a function uniform over the 71 slots, on as many keys</translation>
    </message>
    <message>
        <source>Среднее отклонение идеальной 8-битной функции (лучшее, что может сумма по модулю 256, взятая по модулю 71), на стольких же ключах</source>
        <translation>Mean deviation of the ideal 8-bit function (the best a sum mod 256, taken mod 71, can do), on as many keys</translation>
    </message>
    <message>
        <source>Критерий Пирсона против ровного уровня N/71 (70 степеней свободы)</source>
        <translation>Pearson&apos;s test against the flat level N/71 (70 degrees of freedom)</translation>
    </message>
    <message>
        <source>Вероятность получить такой χ² или больше у равномерной функции</source>
        <translation>Probability of such a χ² or larger for a uniform function</translation>
    </message>
    <message>
        <source>Критерий Пирсона против лестницы идеальной 8-битной функции: 4N/256 в ячейках 0–42, 3N/256 в 43–70</source>
        <translation>Pearson&apos;s test against the staircase of the ideal 8-bit function: 4N/256 in slots 0–42, 3N/256 in 43–70</translation>
    </message>
    <message>
        <source>Вероятность получить такой χ² или больше у идеальной 8-битной функции</source>
        <translation>Probability of such a χ² or larger for the ideal 8-bit function</translation>
    </message>
    <message>
        <source>Анализ хеш-функций</source>
        <translation>Hash function analysis</translation>
    </message>
    <message>
        <source>Файл ключей</source>
        <translation>Key file</translation>
    </message>
    <message>
        <source>Текстовые файлы (*.txt);;Все файлы (*)</source>
        <translation>Text files (*.txt);;All files (*)</translation>
    </message>
    <message>
        <source>Сохранение рисунка</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>Сохранение чисел</source>
        <translation>Save numbers</translation>
    </message>
    <message>
        <source>На&amp;бор ключей:</source>
        <translation>Key &amp;set:</translation>
    </message>
    <message>
        <source>&amp;Файл...</source>
        <translation>&amp;File...</translation>
    </message>
    <message>
        <source>&amp;Число ключей N:</source>
        <translation>&amp;Number of keys N:</translation>
    </message>
    <message>
        <source>Сколько ключей получает каждая функция; у словаря и файла 0 («все») берёт их все</source>
        <translation>How many keys each function gets; for a dictionary or a file, 0 (&quot;all&quot;) takes all of them</translation>
    </message>
    <message>
        <source>&amp;Зерно:</source>
        <translation>S&amp;eed:</translation>
    </message>
    <message>
        <source>Зерно генератора: с тем же зерном те же ключи; пустое — от часов</source>
        <translation>Generator seed: the same seed gives the same keys; empty — from the clock</translation>
    </message>
    <message>
        <source>&amp;Построить</source>
        <translation>&amp;Draw</translation>
    </message>
    <message>
        <source>&amp;Новые ключи</source>
        <translation>Ne&amp;w keys</translation>
    </message>
    <message>
        <source>Новое зерно от часов и новый рисунок</source>
        <translation>A new seed from the clock and a new picture</translation>
    </message>
    <message>
        <source>Функции:</source>
        <translation>Functions:</translation>
    </message>
    <message>
        <source>Линии:</source>
        <translation>Lines:</translation>
    </message>
    <message>
        <source>&amp;Уровень N/71</source>
        <translation>&amp;Level N/71</translation>
    </message>
    <message>
        <source>&amp;Лестница 8-битной</source>
        <translation>8-bit s&amp;taircase</translation>
    </message>
    <message>
        <source>Полоса &amp;95% 8-битной</source>
        <translation>8-bit &amp;95% band</translation>
    </message>
    <message>
        <source>Уровень N/71 функции, равномерной по 71 ячейке</source>
        <translation>The level N/71 of a function uniform over the 71 slots</translation>
    </message>
    <message>
        <source>Лучшее, что может 8-битная функция: 4N/256 в ячейках 0–42 и 3N/256 в 43–70</source>
        <translation>The best an 8-bit function can do: 4N/256 in slots 0–42 and 3N/256 in 43–70</translation>
    </message>
    <message>
        <source>Где лежат 95% чисел идеальной 8-битной функции, ячейка за ячейкой</source>
        <translation>Where 95% of the ideal 8-bit function&apos;s counts lie, slot by slot</translation>
    </message>
    <message>
        <source>Наведите мышь на точку графика: ячейка, число ключей и ожидаемое</source>
        <translation>Point at the chart: slot, number of keys and what is expected</translation>
    </message>
    <message>
        <source> (эталон)</source>
        <translation> (yardstick)</translation>
    </message>
    <message>
        <source>все</source>
        <translation>all</translation>
    </message>
    <message>
        <source>Выберите файл ключей: по ключу в строке, в UTF-8</source>
        <translation>Choose a key file: one key a line, in UTF-8</translation>
    </message>
    <message>
        <source>Слова из %1</source>
        <translation>Words from %1</translation>
    </message>
    <message>
        <source>Зерно — </source>
        <translation>Seed — </translation>
    </message>
    <message>
        <source>Читаю и считаю ключи…</source>
        <translation>Reading and counting the keys…</translation>
    </message>
    <message>
        <source>рисунок</source>
        <translation>picture</translation>
    </message>
    <message>
        <source>числа</source>
        <translation>numbers</translation>
    </message>
    <message>
        <source>&amp;Ячеек m:</source>
        <translation>Slots &amp;m:</translation>
    </message>
    <message>
        <source>Размер таблицы: 8-битные суммы берутся по модулю m. При m = 64 или 256 ячейку решают младшие биты суммы, простое m смешивает все; 71 — таблица программы</source>
        <translation>Table size: the 8-bit sums are taken mod m. At m = 64 or 256 the low bits of the sum decide the slot, a prime m mixes them all; 71 is the program&apos;s table</translation>
    </message>
    <message>
        <source>График и таблица ниже — прежнего набора ключей, пока не нажата «Построить»</source>
        <translation>The chart and the table below are for the earlier set of keys until &quot;Draw&quot; is pressed</translation>
    </message>
    <message>
        <source> Критерий χ² — только для таблицы из 71 ячейки.</source>
        <translation> The χ² test is only for a table of 71 slots.</translation>
    </message>
    <message>
        <source>&amp;Уровень N/%1</source>
        <translation>&amp;Level N/%1</translation>
    </message>
    <message>
        <source>Точка графика под указателем</source>
        <translation>Chart point under the pointer</translation>
    </message>
    <message>
        <source>Оценки функций</source>
        <translation>Scores of the functions</translation>
    </message>
</context>
<context>
    <name>TFormCalc</name>
    <message>
        <source>Символ</source>
        <translation>Character</translation>
    </message>
    <message>
        <source>Код</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Номер байта в ключе, с 1</source>
        <translation>Byte number in the key, from 1</translation>
    </message>
    <message>
        <source>Символ ключа</source>
        <translation>Character of the key</translation>
    </message>
    <message>
        <source>Байт c в кодировке Windows-1251</source>
        <translation>Byte c in the Windows-1251 encoding</translation>
    </message>
    <message>
        <source>Калькулятор хеша</source>
        <translation>Hash calculator</translation>
    </message>
    <message>
        <source>Ключ:</source>
        <translation>Key:</translation>
    </message>
    <message>
        <source>Байты ключа в Windows-1251, шестнадцатеричные</source>
        <translation>The key&apos;s bytes in Windows-1251, hexadecimal</translation>
    </message>
    <message>
        <source>Сумма после байта: </source>
        <translation>Sum after the byte: </translation>
    </message>
    <message>
        <source>Пустой ключ: все суммы равны 0</source>
        <translation>Empty key: all sums are 0</translation>
    </message>
    <message>
        <source>Длина: %1</source>
        <translation>Length: %1</translation>
    </message>
    <message>
        <source>; в хеш идут первые 255, отброшено %1</source>
        <translation>; the first 255 go into the hash, %1 dropped</translation>
    </message>
    <message>
        <source>; символы вне Windows-1251 стали «?»</source>
        <translation>; characters outside Windows-1251 became &quot;?&quot;</translation>
    </message>
    <message>
        <source>Hash3: байтов нет, mx = 0, mn = 255</source>
        <translation>Hash3: no bytes, mx = 0, mn = 255</translation>
    </message>
    <message>
        <source>Hash3: наибольший байт mx = %1 («%2»), наименьший mn = %3 («%4»), mx·mn mod 256 = %5</source>
        <translation>Hash3: largest byte mx = %1 (“%2”), smallest mn = %3 (“%4”), mx·mn mod 256 = %5</translation>
    </message>
    <message>
        <source>✂ отброшены: ключ обрезан до 255 байт</source>
        <translation>✂ dropped: the key is cut to 255 bytes</translation>
    </message>
    <message>
        <source>Итог: последняя сумма по модулю 71 — номер ячейки</source>
        <translation>Result: the last sum mod 71 — the slot number</translation>
    </message>
    <message>
        <source>Суммы %1, %2, %3 по модулю 71</source>
        <translation>Sums %1, %2, %3 mod 71</translation>
    </message>
    <message>
        <source>найден в ячейке %1</source>
        <translation>found in slot %1</translation>
    </message>
    <message>
        <source>не найден, ячейка %1 свободна</source>
        <translation>not found, slot %1 is free</translation>
    </message>
    <message>
        <source>не найден, свободных ячеек нет</source>
        <translation>not found, no free slots</translation>
    </message>
    <message>
        <source>Поиск (%1): %2 — %3</source>
        <translation>Search (%1): %2 — %3</translation>
    </message>
    <message>
        <source>в ячейку %1</source>
        <translation>into slot %1</translation>
    </message>
    <message>
        <source>свободной ячейки нет</source>
        <translation>no free slot</translation>
    </message>
    <message>
        <source>Вставка (%1): %2 — %3</source>
        <translation>Insertion (%1): %2 — %3</translation>
    </message>
    <message>
        <source>байты (hex):</source>
        <translation>bytes (hex):</translation>
    </message>
    <message>
        <source>коды:</source>
        <translation>codes:</translation>
    </message>
    <message>
        <source>Те же байты десятичными кодами, как их берут суммы хеш-функций</source>
        <translation>The same bytes as decimal codes, as the hash functions&apos; sums take them</translation>
    </message>
    <message>
        <source>Суммы хеш-функций байт за байтом</source>
        <translation>Hash function sums byte by byte</translation>
    </message>
</context>
<context>
    <name>TFormExercises</name>
    <message>
        <source>1. Начальная ячейка</source>
        <translation>1. Home slot</translation>
    </message>
    <message>
        <source>2. Куда встанет ключ</source>
        <translation>2. Where the key goes</translation>
    </message>
    <message>
        <source>3. Сколько проб</source>
        <translation>3. How many probes</translation>
    </message>
    <message>
        <source>4. Что покажет строка</source>
        <translation>4. What the row shows</translation>
    </message>
    <message>
        <source>Упражнения</source>
        <translation>Exercises</translation>
    </message>
    <message>
        <source>&amp;Вид задания:</source>
        <translation>Task &amp;kind:</translation>
    </message>
    <message>
        <source>базовый</source>
        <translation>basic</translation>
    </message>
    <message>
        <source>повышенный</source>
        <translation>advanced</translation>
    </message>
    <message>
        <source>&amp;Уровень:</source>
        <translation>&amp;Level:</translation>
    </message>
    <message>
        <source>готовая</source>
        <translation>ready-made</translation>
    </message>
    <message>
        <source>моя, из главного окна</source>
        <translation>mine, from the main window</translation>
    </message>
    <message>
        <source>&amp;Таблица:</source>
        <translation>&amp;Table:</translation>
    </message>
    <message>
        <source>На&amp;чать</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>&amp;Набор:</source>
        <translation>S&amp;et:</translation>
    </message>
    <message>
        <source>&amp;Проверить</source>
        <translation>&amp;Check</translation>
    </message>
    <message>
        <source>&amp;Следующее задание</source>
        <translation>&amp;Next task</translation>
    </message>
    <message>
        <source>&amp;Ответ:</source>
        <translation>&amp;Answer:</translation>
    </message>
    <message>
        <source>Номер строки; его даёт и щелчок по строке таблицы</source>
        <translation>The row number; a click on a row of the table gives it too</translation>
    </message>
    <message>
        <source>&amp;места нет</source>
        <translation>&amp;no room</translation>
    </message>
    <message>
        <source>&amp;Ячейка:</source>
        <translation>&amp;Slot:</translation>
    </message>
    <message>
        <source>ключ на&amp;йден</source>
        <translation>key &amp;found</translation>
    </message>
    <message>
        <source>ключа н&amp;ет</source>
        <translation>key n&amp;ot present</translation>
    </message>
    <message>
        <source>Про&amp;б:</source>
        <translation>Pro&amp;bes:</translation>
    </message>
    <message>
        <source>сво&amp;бодна (free)</source>
        <translation>&amp;free</translation>
    </message>
    <message>
        <source>&amp;занята (full)</source>
        <translation>f&amp;ull</translation>
    </message>
    <message>
        <source>уда&amp;лена (deleted)</source>
        <translation>&amp;deleted</translation>
    </message>
    <message>
        <source>выберите ключ</source>
        <translation>choose a key</translation>
    </message>
    <message>
        <source>Строка:</source>
        <translation>Row:</translation>
    </message>
    <message>
        <source>&amp;Ключ:</source>
        <translation>&amp;Key:</translation>
    </message>
    <message>
        <source>Задание — по вашей таблице: она и объяснение — в главном окне.</source>
        <translation>The task is on your table: it and the explanation are in the main window.</translation>
    </message>
    <message>
        <source>&amp;Дальше</source>
        <translation>&amp;Next</translation>
    </message>
    <message>
        <source>Следующая проба; так же Пробел или →</source>
        <translation>Next probe; Space or → too</translation>
    </message>
    <message>
        <source>Всё с&amp;разу</source>
        <translation>All at &amp;once</translation>
    </message>
    <message>
        <source>Остальное разом; так же Esc. Темп — в меню «Исследование»</source>
        <translation>The rest at once; Esc too. The pace is in the &quot;Explore&quot; menu</translation>
    </message>
    <message>
        <source>Разобрать в &amp;калькуляторе</source>
        <translation>Work it through in the &amp;calculator</translation>
    </message>
    <message>
        <source>После проверки здесь будет разбор: байты ключа и суммы по ним.</source>
        <translation>After the check, the working will be here: the key&apos;s bytes and their sums.</translation>
    </message>
    <message>
        <source>Ключ %1. Вычислите Hash%2 — номер начальной ячейки (0…70).</source>
        <translation>Key %1. Compute Hash%2 — the number of the home slot (0…70).</translation>
    </message>
    <message>
        <source>вашей таблице (в главном окне)</source>
        <translation>your table (in the main window)</translation>
    </message>
    <message>
        <source>таблице справа</source>
        <translation>the table on the right</translation>
    </message>
    <message>
        <source>В %1 добавляют ключ %2. В какую ячейку его поместит добавление? Щёлкните строку (или выберите стрелками и нажмите Enter), введите её номер или отметьте, что места нет.</source>
        <translation>Key %2 is added to %1. Which slot will the insertion put it in? Click the row (or choose it with the arrows and press Enter), type its number, or mark that there is no room.</translation>
    </message>
    <message>
        <source>В %1 ищут ключ %2. Сколько ячеек просмотрит поиск и найдёт ли он ключ?</source>
        <translation>Key %2 is searched for in %1. How many slots will the search look at, and will it find the key?</translation>
    </message>
    <message>
        <source>С таблицей справа по порядку делают: %1. Что покажет после этого строка %2?</source>
        <translation>These are done to the table on the right, in order: %1. What will row %2 show after that?</translation>
    </message>
    <message>
        <source>Таблица в главном окне изменилась — задание составлено по ней заново.</source>
        <translation>The table in the main window has changed — the task has been made again from it.</translation>
    </message>
    <message>
        <source>Введите номер ячейки: целое число от 0 до 70.</source>
        <translation>Type the slot number: a whole number from 0 to 70.</translation>
    </message>
    <message>
        <source>Выберите строку таблицы или отметьте «места нет».</source>
        <translation>Choose a row of the table or mark &quot;no room&quot;.</translation>
    </message>
    <message>
        <source>Введите число проб (от 1 до 71) и отметьте, найден ли ключ.</source>
        <translation>Type the number of probes (1 to 71) and mark whether the key was found.</translation>
    </message>
    <message>
        <source>Отметьте, что в строке, и, если она не свободна, её ключ.</source>
        <translation>Mark what is in the row and, if it is not free, its key.</translation>
    </message>
    <message>
        <source>Верно: </source>
        <translation>Right: </translation>
    </message>
    <message>
        <source>Неверно. Правильный ответ: </source>
        <translation>Wrong. The right answer: </translation>
    </message>
    <message>
        <source>Счёт за этот запуск:</source>
        <translation>Score for this run:</translation>
    </message>
    <message>
        <source>Байты ключа %1 в Windows-1251: %2.
</source>
        <translation>Bytes of key %1 in Windows-1251: %2.
</translation>
    </message>
    <message>
        <source>Наибольший байт mx = %1, наименьший mn = %2.
</source>
        <translation>Largest byte mx = %1, smallest mn = %2.
</translation>
    </message>
    <message>
        <source>Hash%1 по байтам, i — номер байта с 1: %2.
</source>
        <translation>Hash%1 by bytes, i — the byte number from 1: %2.
</translation>
    </message>
    <message>
        <source>Суммы после каждого байта: %1.
</source>
        <translation>Sums after each byte: %1.
</translation>
    </message>
    <message>
        <source>Ячейка: %1 mod 71 = %2.</source>
        <translation>Slot: %1 mod 71 = %2.</translation>
    </message>
    <message>
        <source>операция %1 из %2, %3</source>
        <translation>operation %1 of %2, %3</translation>
    </message>
    <message>
        <source>После всех операций </source>
        <translation>After all the operations </translation>
    </message>
    <message>
        <source>5. Путь: линейный шаг</source>
        <translation>5. Path: linear step</translation>
    </message>
    <message>
        <source>6. Путь: квадратичный шаг</source>
        <translation>6. Path: quadratic step</translation>
    </message>
    <message>
        <source>7. Путь: двойное хеширование</source>
        <translation>7. Path: double hashing</translation>
    </message>
    <message>
        <source>8. Ячейки h + i²</source>
        <translation>8. Slots h + i²</translation>
    </message>
    <message>
        <source>запись &amp;здесь</source>
        <translation>the record goes &amp;here</translation>
    </message>
    <message>
        <source>на&amp;йден</source>
        <translation>&amp;found</translation>
    </message>
    <message>
        <source>ячейка %1</source>
        <translation>slot %1</translation>
    </message>
    <message>
        <source>Сохранить результаты</source>
        <translation>Save results</translation>
    </message>
    <message>
        <source> Задания — из набора %1.</source>
        <translation> The tasks are from set %1.</translation>
    </message>
    <message>
        <source>Базовый: Hash1, небольшие таблицы, квадратичный шаг h + i².
Повышенный: Hash2 или Hash3, таблицы полнее, переход от 70 к 0,
свои C1 и C2, пути длиннее. Другой уровень — другой набор.</source>
        <translation>Basic: Hash1, small tables, quadratic step h + i².
Advanced: Hash2 or Hash3, fuller tables, wrapping from 70 to 0,
C1 and C2 of their own, longer paths. Another level is another set.</translation>
    </message>
    <message>
        <source>Для заданий 2, 3 и 5. Свою таблицу упражнения только читают.</source>
        <translation>For tasks 2, 3 and 5. The exercises only read your own table.</translation>
    </message>
    <message>
        <source>Код набора от преподавателя, например 1-23-2-1258-5: правила, номер,
уровень, виды заданий, заданий каждого вида. С одним кодом у всех
одни и те же задания в том же порядке. Номер без дефисов — прежний
набор из видов 1–4. Его же дают «hashlab --set КОД» и «--seed N».</source>
        <translation>A set code from the teacher, e.g. 1-23-2-1258-5: rules, number,
level, task kinds, tasks of each kind. With the same code everyone
gets the same tasks in the same order. A number without hyphens is the earlier
set of kinds 1–4. &quot;hashlab --set CODE&quot; and &quot;--seed N&quot; give them too.</translation>
    </message>
    <message>
        <source>Набор с этим кодом, с первого задания каждого вида; начатый раньше — с того же места</source>
        <translation>The set with this code, from the first task of each kind; one begun earlier goes on where it was</translation>
    </message>
    <message>
        <source>Со&amp;хранить результаты…</source>
        <translation>Sa&amp;ve results…</translation>
    </message>
    <message>
        <source>Ответы этого набора в файл для преподавателя; его пересчитывает «hashlab-cli results»</source>
        <translation>This set&apos;s answers into a file for the teacher; &quot;hashlab-cli results&quot; re-marks it</translation>
    </message>
    <message>
        <source>Итог:</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source>Все задания набора %1 показаны. Сохраните результаты для преподавателя или начните другой набор.</source>
        <translation>All the tasks of set %1 have been shown. Save the results for the teacher or start another set.</translation>
    </message>
    <message>
        <source>Задание %1 из %2. </source>
        <translation>Task %1 of %2. </translation>
    </message>
    <message>
        <source>В %1 %2 ключ %3; %4. Щёлкайте по порядку ячейки, которые операция просматривает (или стрелки и Enter либо пробел), затем её итог.</source>
        <translation>In %1, key %3 is %2; %4. Click, in order, the slots the operation looks at (or use the arrows and Enter or Space), then its outcome.</translation>
    </message>
    <message>
        <source>копии вашей таблицы справа</source>
        <translation>a copy of your table on the right</translation>
    </message>
    <message>
        <source>добавляют</source>
        <translation>added</translation>
    </message>
    <message>
        <source>ищут</source>
        <translation>searched for</translation>
    </message>
    <message>
        <source>Квадратичный шаг h + i² (i = 0, 1, 2, …, по модулю 71) из начальной ячейки h = %1. Отметьте в таблице все ячейки, куда он попадает (щелчок или стрелки и пробел), и нажмите «Проверить».</source>
        <translation>Quadratic step h + i² (i = 0, 1, 2, …, mod 71) from home slot h = %1. Mark in the table every slot it reaches (a click, or the arrows and Space), and press &quot;Check&quot;.</translation>
    </message>
    <message>
        <source>. Задания — по-прежнему из набора %1.</source>
        <translation>. The tasks are still from set %1.</translation>
    </message>
    <message>
        <source>Этого вида нет в наборе %1</source>
        <translation>Set %1 has no tasks of this kind</translation>
    </message>
    <message>
        <source>Отметьте в таблице ячейки, куда попадает шаг.</source>
        <translation>Mark in the table the slots the step reaches.</translation>
    </message>
    <message>
        <source>Верно: шаг попадает в %1 ячеек из 71.</source>
        <translation>Right: the step reaches %1 slots of 71.</translation>
    </message>
    <message>
        <source>Неверно: шаг попадает в %1 ячеек из 71.</source>
        <translation>Wrong: the step reaches %1 slots of 71.</translation>
    </message>
    <message>
        <source> Лишние (%1): %2.</source>
        <translation> Extra (%1): %2.</translation>
    </message>
    <message>
        <source> Пропущены (%1): %2.</source>
        <translation> Missed (%1): %2.</translation>
    </message>
    <message>
        <source>Верно: %1.</source>
        <translation>Right: %1.</translation>
    </message>
    <message>
        <source>Неверно: %1. Правильно — %2. %3</source>
        <translation>Wrong: %1. The right answer: %2. %3</translation>
    </message>
    <message>
        <source>Путь пройден без ошибок: %1.</source>
        <translation>Path gone through without mistakes: %1.</translation>
    </message>
    <message>
        <source>Путь пройден, неверных щелчков: %1. Весь путь: %2.</source>
        <translation>Path gone through, wrong clicks: %1. The whole path: %2.</translation>
    </message>
    <message>
        <source>итог: %1</source>
        <translation>outcome: %1</translation>
    </message>
    <message>
        <source>Путь: %1
Неверных щелчков: %2</source>
        <translation>Path: %1
Wrong clicks: %2</translation>
    </message>
    <message>
        <source>Отмечено ячеек: %1</source>
        <translation>Slots marked: %1</translation>
    </message>
    <message>
        <source>В наборе %1 ещё нет ни одного ответа: сохранять нечего.</source>
        <translation>Set %1 has no answers yet: there is nothing to save.</translation>
    </message>
    <message>
        <source>Имя и фамилия — для преподавателя:</source>
        <translation>First name and surname, for the teacher:</translation>
    </message>
    <message>
        <source>Без имени результаты не сохранены: преподаватель не узнает, чьи они.</source>
        <translation>Without a name the results are not saved: the teacher would not know whose they are.</translation>
    </message>
    <message>
        <source>Имя слишком длинное: результаты не сохранены.</source>
        <translation>The name is too long: the results are not saved.</translation>
    </message>
    <message>
        <source>Результаты упражнений (*.json)</source>
        <translation>Exercise results (*.json)</translation>
    </message>
    <message>
        <source>результаты</source>
        <translation>results</translation>
    </message>
    <message>
        <source>Результаты (%1) сохранены в «%2».</source>
        <translation>The results (%1) are saved in “%2”.</translation>
    </message>
    <message>
        <source>Выделены ячейки, куда попадает h + i². Квадраты по модулю простого 71 принимают (71 + 1) / 2 = 36 значений, поэтому шаг h + i² достигает ровно 36 ячеек из 71: в остальные 35 запись по нему не встанет, даже когда они свободны.</source>
        <translation>The slots h + i² reaches are highlighted. Squares mod the prime 71 take (71 + 1) / 2 = 36 values, so the step h + i² reaches exactly 36 slots of 71: a record never goes into the other 35 by it, even when they are free.</translation>
    </message>
    <message>
        <source>9. Добавление с проверкой</source>
        <translation>9. Insertion with a check</translation>
    </message>
    <message>
        <source>&amp;ключ уже есть в ней</source>
        <translation>the &amp;key is already in it</translation>
    </message>
    <message>
        <source>В таблицу справа добавляют ключ %1, проверяя, нет ли его уже: поиск идёт мимо удалённых ячеек до свободной. Куда встанет запись? Щёлкните строку или введите её номер; если ключ уже есть, укажите его ячейку и отметьте это.</source>
        <translation>Key %1 is added to the table on the right, checking whether it is already there: the search goes past deleted slots up to a free one. Where will the record go? Click the row or type its number; if the key is already there, give its slot and mark that.</translation>
    </message>
    <message>
        <source>Выберите строку таблицы или введите её номер.</source>
        <translation>Choose a row of the table or type its number.</translation>
    </message>
</context>
<context>
    <name>TFormExperiments</name>
    <message>
        <source>Наведите указатель на точку графика: здесь появятся её числа.</source>
        <translation>Point at the chart: its numbers will appear here.</translation>
    </message>
    <message>
        <source>Опыты</source>
        <translation>Experiments</translation>
    </message>
    <message>
        <source>Сохранение рисунка</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>Сохранение чисел опыта</source>
        <translation>Save the experiment&apos;s numbers</translation>
    </message>
    <message>
        <source>Опыт</source>
        <translation>Experiment</translation>
    </message>
    <message>
        <source>Функция, дающая ключу начальную ячейку</source>
        <translation>The function that gives a key its home slot</translation>
    </message>
    <message>
        <source>&amp;Функция:</source>
        <translation>&amp;Function:</translation>
    </message>
    <message>
        <source>Шаг пробирования:</source>
        <translation>Probing step:</translation>
    </message>
    <message>
        <source>Испытание: пустая таблица из 71 ячейки заполняется случайными ключами, пока не заполнится или вставка не удастся</source>
        <translation>A trial: an empty table of 71 slots is filled with random keys until it is full or an insertion fails</translation>
    </message>
    <message>
        <source>&amp;Испытаний:</source>
        <translation>&amp;Trials:</translation>
    </message>
    <message>
        <source>З&amp;ерно:</source>
        <translation>S&amp;eed:</translation>
    </message>
    <message>
        <source>&amp;Запустить</source>
        <translation>&amp;Run</translation>
    </message>
    <message>
        <source>О&amp;становить</source>
        <translation>S&amp;top</translation>
    </message>
    <message>
        <source>&amp;линейный: C1 = 1, C2 = 0, как в таблице</source>
        <translation>&amp;linear: C1 = 1, C2 = 0, as in the table</translation>
    </message>
    <message>
        <source>&amp;квадратичный: ячейка h + C1·i + C2·i²</source>
        <translation>&amp;quadratic: slot h + C1·i + C2·i²</translation>
    </message>
    <message>
        <source>&amp;двойное хеширование:</source>
        <translation>&amp;double hashing:</translation>
    </message>
    <message>
        <source>от часов</source>
        <translation>from the clock</translation>
    </message>
    <message>
        <source>С тем же зерном опыт даёт те же числа: 0..4294967295</source>
        <translation>With the same seed the experiment gives the same numbers: 0..4294967295</translation>
    </message>
    <message>
        <source>от &amp;часов</source>
        <translation>from the &amp;clock</translation>
    </message>
    <message>
        <source>Новое зерно от часов для каждого запуска; оно показывается, чтобы опыт можно было повторить</source>
        <translation>A new seed from the clock for each run; it is shown so that the experiment can be repeated</translation>
    </message>
    <message>
        <source>Итоги</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>График</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>логарифмическая шкала &amp;проб</source>
        <translation>logarithmic &amp;probe scale</translation>
    </message>
    <message>
        <source>Без неё шкала линейная до %1 проб, а что выше — срезано</source>
        <translation>Without it the scale is linear up to %1 probes, and anything higher is cut off</translation>
    </message>
    <message>
        <source>оценки линейного пр&amp;обирования</source>
        <translation>linear pr&amp;obing estimates</translation>
    </message>
    <message>
        <source>оценки &amp;равномерного хеширования</source>
        <translation>&amp;uniform hashing estimates</translation>
    </message>
    <message>
        <source>Зерно — </source>
        <translation>Seed — </translation>
    </message>
    <message>
        <source>Не удалось начать опыт: %1.</source>
        <translation>Could not start the experiment: %1.</translation>
    </message>
    <message>
        <source>Опыт останавливается: доканчиваются начатые испытания…</source>
        <translation>The experiment is stopping: the trials already begun are being finished…</translation>
    </message>
    <message>
        <source>Опыт не удался: %1.</source>
        <translation>The experiment failed: %1.</translation>
    </message>
    <message>
        <source>Опыта ещё не было: выберите шаг и нажмите «Запустить». На графике пока только оценки теории.</source>
        <translation>No experiment yet: choose a step and press &quot;Run&quot;. The chart shows only the theory&apos;s estimates for now.</translation>
    </message>
    <message>
        <source>Опыт остановлен: проведено %1 из %2 — ниже и на графике то, что успели измерить. Зерно %3.</source>
        <translation>The experiment was stopped: %1 of %2 done — below and on the chart is what was measured in time. Seed %3.</translation>
    </message>
    <message>
        <source>Проведено %1, зерно %2.</source>
        <translation>%1 done, seed %2.</translation>
    </message>
    <message>
        <source>Ни одно испытание не успело закончиться.</source>
        <translation>Not a single trial had time to finish.</translation>
    </message>
    <message>
        <source>Опыт идёт: </source>
        <translation>The experiment is running: </translation>
    </message>
    <message>
        <source>. «Остановить» сохранит то, что уже измерено.</source>
        <translation>. &quot;Stop&quot; keeps what has been measured.</translation>
    </message>
    <message>
        <source>Настройки опыта</source>
        <translation>Experiment settings</translation>
    </message>
</context>
<context>
    <name>TFormExperimentsTables</name>
    <message>
        <source>Др&amp;угая таблица</source>
        <translation>Oth&amp;er table</translation>
    </message>
    <message>
        <source>Опыт на таблицах другого размера и устройства, каждая мера — рядом с теорией той же таблицы; без отметки — таблицы из 71 ячейки, как у программы</source>
        <translation>An experiment on tables of another size and kind, each measure beside the theory of the same table; unticked — tables of 71 slots, as in the program</translation>
    </message>
    <message>
        <source>m — ячеек в таблице, %1..%2 (у кукушки — в каждой из двух)</source>
        <translation>m — slots in the table, %1..%2 (for cuckoo — in each of the two)</translation>
    </message>
    <message>
        <source>открытая адресация</source>
        <translation>open addressing</translation>
    </message>
    <message>
        <source>цепочки</source>
        <translation>chaining</translation>
    </message>
    <message>
        <source>Робин Гуд</source>
        <translation>Robin Hood</translation>
    </message>
    <message>
        <source>кукушка</source>
        <translation>cuckoo</translation>
    </message>
    <message>
        <source>Открытая адресация — с шагом пробирования, выбранным выше</source>
        <translation>Open addressing — with the probing step chosen above</translation>
    </message>
    <message>
        <source>&amp;Устройство:</source>
        <translation>&amp;Kind:</translation>
    </message>
    <message>
        <source>&amp;рост при α &gt;</source>
        <translation>&amp;growth at α &gt;</translation>
    </message>
    <message>
        <source>Когда α превысила бы порог, таблица перестраивается примерно вдвое больше; работа перестройки считается</source>
        <translation>When α would go over the threshold, the table is rebuilt about twice as large; the rebuild&apos;s work is counted</translation>
    </message>
    <message>
        <source>начальная ячейка от FN&amp;V-1a</source>
        <translation>home slot from FN&amp;V-1a</translation>
    </message>
    <message>
        <source>32-битная FNV-1a mod m вместо 8-битной суммы Hash1..3: без недостатков 8 бит опыт сходится с теорией</source>
        <translation>32-bit FNV-1a mod m instead of the 8-bit sum of Hash1..3: without the 8-bit flaws the experiment agrees with the theory</translation>
    </message>
    <message>
        <source>Г&amp;рафик:</source>
        <translation>C&amp;hart:</translation>
    </message>
    <message>
        <source>Что показать из опыта на другой таблице</source>
        <translation>What to show of the experiment on another table</translation>
    </message>
    <message>
        <source>Не удалось начать опыт: %1.</source>
        <translation>Could not start the experiment: %1.</translation>
    </message>
    <message>
        <source>Опыт не удался: %1.</source>
        <translation>The experiment failed: %1.</translation>
    </message>
    <message>
        <source>Опыт остановлен: на графике то, что успели измерить.</source>
        <translation>The experiment was stopped: the chart shows what was measured in time.</translation>
    </message>
</context>
<context>
    <name>TFormFill</name>
    <message>
        <source>В таблице нет места: заняты все ячейки</source>
        <translation>The table has no room: all slots are occupied</translation>
    </message>
    <message>
        <source>Заполнить случайно</source>
        <translation>Random fill</translation>
    </message>
    <message>
        <source>&amp;Сколько записей добавить:</source>
        <translation>&amp;How many records to add:</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Незанятых ячеек: %1, столько записей можно добавить самое большее. Ключи случайные, как у оценки качества; информация — «%2», «%3» и так далее.</source>
        <translation>Unoccupied slots: %1, the most records that can be added. The keys are random, as in the quality evaluation; the info is “%2”, “%3” and so on.</translation>
    </message>
    <message>
        <source>Занятых ячеек станет %1 из %2, α = %3</source>
        <translation>Occupied slots will be %1 of %2, α = %3</translation>
    </message>
    <message>
        <source>В таблице место только для %1</source>
        <translation>The table has room only for %1</translation>
    </message>
    <message>
        <source>Не удалось добавить</source>
        <translation>Could not add</translation>
    </message>
</context>
<context>
    <name>TFormHelp</name>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>&amp;Назад</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>&amp;Содержание</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <source>Страница справки</source>
        <translation>Help page</translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>Оценка &amp;качества</source>
        <translation>&amp;Quality evaluation</translation>
    </message>
    <message>
        <source>К &amp;таблице</source>
        <translation>Back to the &amp;table</translation>
    </message>
    <message>
        <source>Задание 1</source>
        <translation>Assignment 1</translation>
    </message>
    <message>
        <source>рисунок</source>
        <translation>picture</translation>
    </message>
    <message>
        <source>Курс «Алгоритмы и структуры данных»: хеширование, задание 1</source>
        <translation>Course &quot;Algorithms and Data Structures&quot;: hashing, assignment 1</translation>
    </message>
    <message>
        <source>Авторы: разработчики hashlab, 2026; свободная программа, GPL-3.0-or-later</source>
        <translation>Authors: the hashlab developers, 2026; free software, GPL-3.0-or-later</translation>
    </message>
    <message>
        <source>Текст задания: разработать несколько хеш-функций</source>
        <translation>The assignment: develop several hash functions</translation>
    </message>
    <message>
        <source>для случая, когда ключевое поле имеет тип string</source>
        <translation>for the case where the key field is of type string</translation>
    </message>
    <message>
        <source>и иследовать качество предложенных хеш-функций.</source>
        <translation>and study the quality of the hash functions proposed.</translation>
    </message>
    <message>
        <source>Результаты должны быть представлены в виде графиков</source>
        <translation>The results are to be presented as charts</translation>
    </message>
    <message>
        <source>О порграмме</source>
        <translation>About the program</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Создать</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Открыть</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>Со&amp;хранить</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Сохранить &amp;как...</source>
        <translation>Save &amp;as...</translation>
    </message>
    <message>
        <source>&amp;Выход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Правка</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Добавить</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Редактировать</source>
        <translation>&amp;Edit record</translation>
    </message>
    <message>
        <source>&amp;Поиск</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>&amp;Очистить</source>
        <translation>&amp;Clear</translation>
    </message>
    <message>
        <source>&amp;Удалить</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>По&amp;мощь</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;О программе</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>&amp;Исследование</source>
        <translation>E&amp;xplore</translation>
    </message>
    <message>
        <source>&amp;Заполнить случайно…</source>
        <translation>&amp;Random fill…</translation>
    </message>
    <message>
        <source>&amp;Опыты…</source>
        <translation>E&amp;xperiments…</translation>
    </message>
    <message>
        <source>&amp;Пошагово</source>
        <translation>&amp;Step by step</translation>
    </message>
    <message>
        <source>&amp;Номера ячеек</source>
        <translation>Slot &amp;numbers</translation>
    </message>
    <message>
        <source>&amp;Цвета состояний</source>
        <translation>S&amp;tate colours</translation>
    </message>
    <message>
        <source>Создать</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Сохранить как...</source>
        <translation>Save as...</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Изменить</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Найти</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Оценка качества</source>
        <translation>Quality evaluation</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Калькулятор хеша</source>
        <translation>Hash calculator</translation>
    </message>
    <message>
        <source>&amp;Копировать рисунок</source>
        <translation>&amp;Copy picture</translation>
    </message>
    <message>
        <source>&amp;Сохранить рисунок...</source>
        <translation>&amp;Save picture...</translation>
    </message>
    <message>
        <source>Сохранение рисунка</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>Таблица из 71 ячейки</source>
        <translation>Table of 71 slots</translation>
    </message>
    <message>
        <source>По строке на ячейку: ключ, информация и состояние; стрелки ходят по ячейкам</source>
        <translation>A row per slot: key, info and state; the arrow keys move between the slots</translation>
    </message>
    <message>
        <source>домашняя</source>
        <translation>home</translation>
    </message>
    <message>
        <source>пройденная</source>
        <translation>passed</translation>
    </message>
    <message>
        <source>текущая</source>
        <translation>current</translation>
    </message>
    <message>
        <source>удалённая</source>
        <translation>deleted</translation>
    </message>
    <message>
        <source>Ячейки пути: </source>
        <translation>Slots of the path: </translation>
    </message>
    <message>
        <source>Путь последней команды по таблице: домашняя ячейка ключа (Hash1), ячейки, пройденные пробами, и ячейка, где путь кончился; при пошаговом показе — ячейка, на которую смотрит проба сейчас. С «Цветами состояний» удалённые записи подкрашены и зачёркнуты.</source>
        <translation>The last command&apos;s path through the table: the key&apos;s home slot (Hash1), the slots the probes passed, and the slot where the path ended; when played step by step, the slot the probe is looking at now. With &quot;State colours&quot; deleted records are tinted and struck through.</translation>
    </message>
    <message>
        <source>&amp;Справка</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Калькулятор хеша…</source>
        <translation>Hash &amp;calculator…</translation>
    </message>
    <message>
        <source>&amp;Упражнения…</source>
        <translation>&amp;Exercises…</translation>
    </message>
    <message>
        <source>&amp;Анализ хеш-функций…</source>
        <translation>Hash function &amp;analysis…</translation>
    </message>
    <message>
        <source>конец пути</source>
        <translation>end of the path</translation>
    </message>
    <message>
        <source>Проверять по&amp;втор ключа</source>
        <translation>Check for a repeated &amp;key</translation>
    </message>
</context>
<context>
    <name>TFormTables</name>
    <message>
        <source>Хеш-таблица</source>
        <translation>Hash table</translation>
    </message>
    <message>
        <source>Другие таблицы</source>
        <translation>Other tables</translation>
    </message>
    <message>
        <source>линейное пробирование</source>
        <translation>linear probing</translation>
    </message>
    <message>
        <source>квадратичное пробирование</source>
        <translation>quadratic probing</translation>
    </message>
    <message>
        <source>двойное хеширование</source>
        <translation>double hashing</translation>
    </message>
    <message>
        <source>цепочки</source>
        <translation>chaining</translation>
    </message>
    <message>
        <source>кукушка</source>
        <translation>cuckoo</translation>
    </message>
    <message>
        <source>Дальше →</source>
        <translation>Next →</translation>
    </message>
    <message>
        <source>Следующий шаг (Пробел или →)</source>
        <translation>Next step (Space or →)</translation>
    </message>
    <message>
        <source>Всё сразу</source>
        <translation>All at once</translation>
    </message>
    <message>
        <source>Остальные шаги сразу (Esc)</source>
        <translation>The remaining steps at once (Esc)</translation>
    </message>
    <message>
        <source>Сохранение рисунка</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>Число ячеек m: от %1 до %2 (у кукушки — в каждой из двух таблиц)</source>
        <translation>Number of slots m: from %1 to %2 (for cuckoo — in each of the two tables)</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <source>при α &gt;</source>
        <translation>at α &gt;</translation>
    </message>
    <message>
        <source>&amp;Новая таблица</source>
        <translation>&amp;New table</translation>
    </message>
    <message>
        <source>С&amp;хема:</source>
        <translation>Sc&amp;heme:</translation>
    </message>
    <message>
        <source>&amp;Функция:</source>
        <translation>&amp;Function:</translation>
    </message>
    <message>
        <source>&amp;Рост:</source>
        <translation>&amp;Growth:</translation>
    </message>
    <message>
        <source>&amp;Добавить</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>Н&amp;айти</source>
        <translation>F&amp;ind</translation>
    </message>
    <message>
        <source>&amp;Удалить</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Заполнить</source>
        <translation>F&amp;ill</translation>
    </message>
    <message>
        <source>Добавить столько случайных ключей</source>
        <translation>Add this many random keys</translation>
    </message>
    <message>
        <source>&amp;Очистить</source>
        <translation>&amp;Clear</translation>
    </message>
    <message>
        <source>&amp;Пошагово</source>
        <translation>&amp;Step by step</translation>
    </message>
    <message>
        <source>Темп</source>
        <translation>Pace</translation>
    </message>
    <message>
        <source>&amp;Сохранить рисунок…</source>
        <translation>&amp;Save picture…</translation>
    </message>
    <message>
        <source>Сохранить нарисованное как PNG или SVG</source>
        <translation>Save what is drawn as PNG or SVG</translation>
    </message>
    <message>
        <source>&amp;Ключ:</source>
        <translation>&amp;Key:</translation>
    </message>
    <message>
        <source>Случайных ключей:</source>
        <translation>Random keys:</translation>
    </message>
    <message>
        <source>Размер таблицы должен быть целым числом от %1 до %2, а задано «%3»</source>
        <translation>The table size must be a whole number from %1 to %2, and it is “%3”</translation>
    </message>
    <message>
        <source>C1 и C2 должны быть целыми числами, а заданы «%1» и «%2»</source>
        <translation>C1 and C2 must be whole numbers, and they are “%1” and “%2”</translation>
    </message>
    <message>
        <source> Таблица осталась прежней.</source>
        <translation> The table stayed as before.</translation>
    </message>
    <message>
        <source>Новая пустая таблица из %1.</source>
        <translation>A new empty table of %1.</translation>
    </message>
    <message>
        <source>Шаг %1 из %2. Пробел или → — дальше, Esc — всё сразу.</source>
        <translation>Step %1 of %2. Space or → — next, Esc — all at once.</translation>
    </message>
    <message>
        <source>Добавлено случайных ключей: %1 из %2</source>
        <translation>Random keys added: %1 of %2</translation>
    </message>
    <message>
        <source>; таблица росла %1 раз(а), теперь m = %2</source>
        <translation>; the table grew %1 time(s), now m = %2</translation>
    </message>
    <message>
        <source>; перестроек с новыми функциями: %1</source>
        <translation>; rebuilds with new functions: %1</translation>
    </message>
    <message>
        <source>. Очередному ключу не нашлось места на его пути: заполнение остановлено</source>
        <translation>. The next key found no place on its path: the fill is stopped</translation>
    </message>
    <message>
        <source>. Очередной ключ не удалось разместить даже с новыми функциями: заполнение остановлено</source>
        <translation>. The next key could not be placed even with new functions: the fill is stopped</translation>
    </message>
    <message>
        <source>. Случайные ключи повторялись: заполнение остановлено</source>
        <translation>. Random keys repeated: the fill is stopped</translation>
    </message>
    <message>
        <source>Таблица очищена: m = %1.</source>
        <translation>Table cleared: m = %1.</translation>
    </message>
    <message>
        <source>рисунок</source>
        <translation>picture</translation>
    </message>
    <message>
        <source>; путь достигает лишь %1 из %2 ячеек</source>
        <translation>; the path reaches only %1 of %2 slots</translation>
    </message>
    <message>
        <source>; m = %1 не простое: шаг с общим делителем с m обходит не все ячейки</source>
        <translation>; m = %1 is not prime: a step with a common divisor with m does not visit all slots</translation>
    </message>
    <message>
        <source>; %1 даёт лишь 256 значений: ячейки 256…%2 не домашние ни для одного ключа</source>
        <translation>; %1 gives only 256 values: slots 256…%2 are home to no key</translation>
    </message>
    <message>
        <source>; помечено удалёнными: %1</source>
        <translation>; marked deleted: %1</translation>
    </message>
    <message>
        <source>линейное пробирование, точно для m = %1, n = %2</source>
        <translation>linear probing, exact for m = %1, n = %2</translation>
    </message>
    <message>
        <source>равномерное хеширование, к которому близко двойное, точно для m = %1, n = %2</source>
        <translation>uniform hashing, which double hashing is close to, exact for m = %1, n = %2</translation>
    </message>
    <message>
        <source>оценка Кнута для вторичного скучивания, не точная ни при каком m</source>
        <translation>Knuth&apos;s estimate for secondary clustering, not exact for any m</translation>
    </message>
    <message>
        <source>успешный — как у линейного пробирования, точно для m = %1, n = %2</source>
        <translation>successful — as for linear probing, exact for m = %1, n = %2</translation>
    </message>
    <message>
        <source>у линейного пробирования %1; Robin Hood обрывает поиск раньше</source>
        <translation>for linear probing %1; Robin Hood cuts the search short earlier</translation>
    </message>
    <message>
        <source>цепочки, точно для m = %1, n = %2: 1 + (n − 1)/(2m) и 1 + n/m</source>
        <translation>chaining, exact for m = %1, n = %2: 1 + (n − 1)/(2m) and 1 + n/m</translation>
    </message>
    <message>
        <source>точной формулы нет: ключ всегда в одной из двух своих ячеек</source>
        <translation>no exact formula: a key is always in one of its two slots</translation>
    </message>
    <message>
        <source>Успешный поиск (%1): %2</source>
        <translation>Successful search (%1): %2</translation>
    </message>
    <message>
        <source>ключей сравнено</source>
        <translation>keys compared</translation>
    </message>
    <message>
        <source>проб</source>
        <translation>probes</translation>
    </message>
    <message>
        <source>; теория: %1</source>
        <translation>; theory: %1</translation>
    </message>
    <message>
        <source>; предел при m → ∞: %1</source>
        <translation>; limit as m → ∞: %1</translation>
    </message>
    <message>
        <source>Неуспешный поиск (%1, по %2 случайным ключам): %3</source>
        <translation>Unsuccessful search (%1, over %2 random keys): %3</translation>
    </message>
    <message>
        <source>ячейка и все ключи цепочки</source>
        <translation>the slot and all the keys of its chain</translation>
    </message>
    <message>
        <source>Теория: %1; для равномерно случайных ключей</source>
        <translation>Theory: %1; for uniformly random keys</translation>
    </message>
    <message>
        <source> и без удалений</source>
        <translation> and without deletions</translation>
    </message>
    <message>
        <source>Самая длинная цепочка: %1</source>
        <translation>Longest chain: %1</translation>
    </message>
    <message>
        <source>Наибольшее расстояние от своей ячейки: %1</source>
        <translation>Largest distance from the home slot: %1</translation>
    </message>
    <message>
        <source>Самый долгий поиск: %1</source>
        <translation>Longest search: %1</translation>
    </message>
    <message>
        <source>Самый долгий успешный поиск: %1</source>
        <translation>Longest successful search: %1</translation>
    </message>
    <message>
        <source>. Ростов таблицы: %1</source>
        <translation>. Table growths: %1</translation>
    </message>
    <message>
        <source>, перестроек с новыми функциями: %1</source>
        <translation>, rebuilds with new functions: %1</translation>
    </message>
    <message>
        <source>; при перестройках перенесено ключей: %1, проб: %2</source>
        <translation>; moved in rebuilds: %1 keys, %2 probes</translation>
    </message>
    <message>
        <source>. Не добавлено: %1.</source>
        <translation>. Not added: %1.</translation>
    </message>
    <message>
        <source>Рисунок таблицы</source>
        <translation>Picture of the table</translation>
    </message>
    <message>
        <source>Шаги операции</source>
        <translation>Steps of the operation</translation>
    </message>
    <message>
        <source>Порог роста α</source>
        <translation>Growth threshold α</translation>
    </message>
    <message>
        <source>Ключ</source>
        <translation>Key</translation>
    </message>
</context>
<context>
    <name>TableCommands</name>
    <message>
        <source>Пробы:</source>
        <translation>Probes:</translation>
    </message>
    <message>
        <source>Не удалось добавить</source>
        <translation>Could not add</translation>
    </message>
    <message>
        <source>Все поля должны быть заполнены!</source>
        <translation>All fields must be filled in!</translation>
    </message>
    <message>
        <source>Поле пусто</source>
        <translation>The field is empty</translation>
    </message>
    <message>
        <source>Найденная запись: </source>
        <translation>Record found: </translation>
    </message>
    <message>
        <source>Ничего не найдено!</source>
        <translation>Nothing found!</translation>
    </message>
    <message>
        <source>Удалено
</source>
        <translation>Deleted
</translation>
    </message>
    <message>
        <source>Текстовое поле пусто</source>
        <translation>The text field is empty</translation>
    </message>
    <message>
        <source>записей нет</source>
        <translation>no records</translation>
    </message>
    <message>
        <source> (теории нет: свободных ячеек нет, поиск проходит все </source>
        <translation> (no theory: there are no free slots, the search goes through all </translation>
    </message>
    <message>
        <source> (теория </source>
        <translation> (theory </translation>
    </message>
    <message>
        <source>; предел бесконечной таблицы </source>
        <translation>; limit for an infinite table </translation>
    </message>
    <message>
        <source>; предела нет: свободных ячеек нет)</source>
        <translation>; no limit: there are no free slots)</translation>
    </message>
    <message>
        <source>Занято: </source>
        <translation>Occupied: </translation>
    </message>
    <message>
        <source>, удалено: </source>
        <translation>, deleted: </translation>
    </message>
    <message>
        <source>, свободно: </source>
        <translation>, free: </translation>
    </message>
    <message>
        <source>Заполнение: </source>
        <translation>Load factor: </translation>
    </message>
    <message>
        <source>Проб при успешном поиске в среднем: </source>
        <translation>Mean probes in a successful search: </translation>
    </message>
    <message>
        <source>Проб при неуспешном поиске в среднем: </source>
        <translation>Mean probes in an unsuccessful search: </translation>
    </message>
    <message>
        <source>Теория</source>
        <translation>Theory</translation>
    </message>
    <message>
        <source>теория</source>
        <translation>theory</translation>
    </message>
    <message>
        <source>: шестнадцатеричные байты Windows-1251, например 616263 для abc</source>
        <translation>: hexadecimal Windows-1251 bytes, e.g. 616263 for abc</translation>
    </message>
    <message>
        <source>показать просмотренные ячейки по порядку, от исходной</source>
        <translation>show the slots looked at in order, from the home slot</translation>
    </message>
    <message>
        <source>ключ</source>
        <translation>key</translation>
    </message>
    <message>
        <source>значения Hash1, Hash2, Hash3 для каждого ключа</source>
        <translation>the values of Hash1, Hash2, Hash3 for each key</translation>
    </message>
    <message>
        <source>ключи</source>
        <translation>keys</translation>
    </message>
    <message>
        <source>записать файл пустой таблицы (36 423 нулевых байта)</source>
        <translation>write the file of an empty table (36,423 zero bytes)</translation>
    </message>
    <message>
        <source>все 71 ячейка таблицы: номер, состояние, ключ, информация</source>
        <translation>all 71 slots of the table: number, state, key, info</translation>
    </message>
    <message>
        <source>добавить запись (ключ и информацию) в файл таблицы</source>
        <translation>add a record (key and info) to the table file</translation>
    </message>
    <message>
        <source>сначала искать ключ (мимо удалённых ячеек до свободной или по всем 71): если он уже есть, ничего не добавлять и сказать, где он (код 1); иначе - в первую удалённую ячейку пути или в свободную</source>
        <translation>first search for the key (past deleted slots up to a free one or through all 71): if it is already there, add nothing and say where it is (code 1); otherwise, into the first deleted slot on the path or into the free one</translation>
    </message>
    <message>
        <source>ключ и информация</source>
        <translation>key and info</translation>
    </message>
    <message>
        <source>информация</source>
        <translation>info</translation>
    </message>
    <message>
        <source>найти запись по ключу и показать её информацию</source>
        <translation>find a record by its key and show its info</translation>
    </message>
    <message>
        <source>ключ, а также выводимая информация</source>
        <translation>key, and the info printed</translation>
    </message>
    <message>
        <source>удалить запись по ключу</source>
        <translation>delete a record by its key</translation>
    </message>
    <message>
        <source>заменить информацию в строке ROW (0..70), каково бы ни было её состояние</source>
        <translation>replace the info in row ROW (0..70), whatever its state</translation>
    </message>
    <message>
        <source>номер строки, 0..70</source>
        <translation>row number, 0..70</translation>
    </message>
    <message>
        <source>новая информация</source>
        <translation>new info</translation>
    </message>
    <message>
        <source>статистика таблицы: занятые, удалённые и свободные ячейки, заполнение и среднее число проб при поиске рядом с оценкой теории</source>
        <translation>table statistics: occupied, deleted and free slots, the load factor and the mean number of probes in a search beside the theory&apos;s estimate</translation>
    </message>
</context>
<context>
    <name>TableExperiment</name>
    <message>
        <source>--step и --scheme задают одно и то же: нужно одно из двух</source>
        <translation>--step and --scheme set the same thing: one of the two is needed</translation>
    </message>
    <message>
        <source>&quot; - нужно linear, quadratic, double, chaining, robinhood или cuckoo</source>
        <translation>&quot; - linear, quadratic, double, chaining, robinhood or cuckoo is needed</translation>
    </message>
    <message>
        <source>--c1 и --c2 задают квадратичный шаг: они только со схемой quadratic</source>
        <translation>--c1 and --c2 set the quadratic step: they go only with the scheme quadratic</translation>
    </message>
    <message>
        <source>&quot; - нужно число, например 0.75</source>
        <translation>&quot; - a number is needed, e.g. 0.75</translation>
    </message>
    <message>
        <source>--kicks - предел вытеснений кукушки: он только с --scheme cuckoo</source>
        <translation>--kicks is cuckoo&apos;s displacement limit: it goes only with --scheme cuckoo</translation>
    </message>
    <message>
        <source>Опыт: </source>
        <translation>Experiment: </translation>
    </message>
    <message>
        <source>, вставок в испытании до </source>
        <translation>, insertions per trial up to </translation>
    </message>
    <message>
        <source>Вставка n-й записи - неуспешный поиск среди n - 1 ключей, успешный поиск - среди n; </source>
        <translation>Inserting the n-th record is an unsuccessful search among n - 1 keys, successful search is among n; </translation>
    </message>
    <message>
        <source>сравнения ключей</source>
        <translation>key comparisons</translation>
    </message>
    <message>
        <source>пробы - просмотренные ячейки</source>
        <translation>probes - slots looked at</translation>
    </message>
    <message>
        <source>поиск</source>
        <translation>search</translation>
    </message>
    <message>
        <source>теория</source>
        <translation>theory</translation>
    </message>
    <message>
        <source>успешн.</source>
        <translation>succ.</translation>
    </message>
    <message>
        <source>работа</source>
        <translation>work</translation>
    </message>
    <message>
        <source>перенос</source>
        <translation>moved</translation>
    </message>
    <message>
        <source>в ср.</source>
        <translation>mean</translation>
    </message>
    <message>
        <source>разброс</source>
        <translation>spread</translation>
    </message>
    <message>
        <source>линейн.</source>
        <translation>linear</translation>
    </message>
    <message>
        <source>перестр.</source>
        <translation>rebuilt</translation>
    </message>
    <message>
        <source>рост</source>
        <translation>growth</translation>
    </message>
    <message>
        <source>Перестр. - доля вставок, которым понадобились новые функции.
</source>
        <translation>Rebuilt - the share of insertions that needed new functions.
</translation>
    </message>
    <message>
        <source>* - до этой вставки дошли меньше </source>
        <translation>* - fewer than </translation>
    </message>
    <message>
        <source> % испытаний: среднее только по дошедшим (сколько их - поле reached в --csv и --json).
</source>
        <translation>% of trials reached this insertion: the mean is over those that did (how many - the reached field in --csv and --json).
</translation>
    </message>
    <message>
        <source>Работа - пробы вставки</source>
        <translation>Work - the insertion&apos;s probes</translation>
    </message>
    <message>
        <source> и при росте перенос каждого ключа</source>
        <translation> and, on growth, moving each key</translation>
    </message>
    <message>
        <source> и при росте пробы перестройки</source>
        <translation> and, on growth, the rebuild&apos;s probes</translation>
    </message>
    <message>
        <source>; в ср. - средняя работа на вставку 1..n (амортизированная). Строки - каждая вставка с ростом и около 40 ровно по n; все n - в --csv и --json.
</source>
        <translation>; mean - the mean work per insertion 1..n (amortized). Rows - each insertion with growth and about 40 evenly over n; all n are in --csv and --json.
</translation>
    </message>
    <message>
        <source>другая таблица из M ячеек, </source>
        <translation>another table of M slots, </translation>
    </message>
    <message>
        <source> (у кукушки - в каждой из двух)</source>
        <translation> (for cuckoo - in each of the two)</translation>
    </message>
    <message>
        <source>другая таблица этого устройства: linear, quadratic, double (открытая адресация), chaining (цепочки), robinhood (Робин Гуд), cuckoo (кукушка); вместо --step</source>
        <translation>another table of this kind: linear, quadratic, double (open addressing), chaining, robinhood (Robin Hood), cuckoo; instead of --step</translation>
    </message>
    <message>
        <source>рост другой таблицы: перестроить примерно вдвое больше, когда α превысил бы T, 0 &lt; T &lt;= 1 (у цепочек до 4)</source>
        <translation>growth of the other table: rebuild about twice as large when α would go over T, 0 &lt; T &lt;= 1 (up to 4 for chaining)</translation>
    </message>
    <message>
        <source>вставок в испытании на другой таблице, 1..65536 (по умолчанию до полной: M, у цепочек и кукушки 2M, с ростом в 8 раз больше)</source>
        <translation>insertions per trial on the other table, 1..65536 (by default until full: M, for chaining and cuckoo 2M, with growth 8 times more)</translation>
    </message>
    <message>
        <source>какой график другой таблицы нарисовать в --png/--svg: probes (пробы против α, без роста), growth (работа вставок, с --grow), spread (разброс, robinhood), rehash (перестройки, cuckoo); по умолчанию первый из них, который есть у таблицы</source>
        <translation>which chart of the other table to draw into --png/--svg: probes (probes against α, without growth), growth (work of insertions, with --grow), spread (spread, robinhood), rehash (rebuilds, cuckoo); by default the first of them the table has</translation>
    </message>
    <message>
        <source>предел вытеснений одной вставки кукушки, 1..1000 (по умолчанию 6·log2 M, не меньше 12)</source>
        <translation>cuckoo&apos;s displacement limit for one insertion, 1..1000 (default 6·log2 M, at least 12)</translation>
    </message>
    <message>
        <source> - о графике: нужен --png или --svg</source>
        <translation> is about the chart: --png or --svg is needed</translation>
    </message>
    <message>
        <source>&quot; - у этой таблицы графики: </source>
        <translation>&quot; - this table&apos;s charts are: </translation>
    </message>
    <message>
        <source>Кукушка не разместила ключ и после роста: в </source>
        <translation>Cuckoo did not place a key even after growth: in </translation>
    </message>
    <message>
        <source> из </source>
        <translation> of </translation>
    </message>
    <message>
        <source> ни один набор функций ни при каком допустимом размере
</source>
        <translation> no set of functions at any allowed size
</translation>
    </message>
    <message>
        <source>линейное пробирование</source>
        <translation>linear probing</translation>
    </message>
    <message>
        <source>квадратичное пробирование</source>
        <translation>quadratic probing</translation>
    </message>
    <message>
        <source>двойное хеширование</source>
        <translation>double hashing</translation>
    </message>
    <message>
        <source>цепочки</source>
        <translation>chaining</translation>
    </message>
    <message>
        <source>Робин Гуд</source>
        <translation>Robin Hood</translation>
    </message>
    <message>
        <source>кукушка</source>
        <translation>cuckoo</translation>
    </message>
    <message>
        <source>, рост при α &gt; </source>
        <translation>, growth at α &gt; </translation>
    </message>
    <message>
        <source>, без роста</source>
        <translation>, no growth</translation>
    </message>
    <message>
        <source> (остановлен)</source>
        <translation> (stopped)</translation>
    </message>
    <message>
        <source>, зерно </source>
        <translation>, seed </translation>
    </message>
    <message>
        <source>Теория: точные средние линейного пробирования в таблице из m ячеек при n ключах; предел - для бесконечной таблицы при том же α.</source>
        <translation>Theory: the exact means of linear probing in a table of m slots with n keys; the limit is for an infinite table at the same α.</translation>
    </message>
    <message>
        <source>Теория: оценка вторичного скучивания по α, не точная ни при каком m (путь квадратичного шага обходит не все ячейки).</source>
        <translation>Theory: the estimate of secondary clustering by α, not exact for any m (the quadratic step&apos;s path does not visit all slots).</translation>
    </message>
    <message>
        <source>Теория: точные средние равномерного хеширования в m ячейках - модель, к которой близко двойное хеширование, а не его собственная теория; предел - для бесконечной таблицы.</source>
        <translation>Theory: the exact means of uniform hashing in m slots - the model double hashing is close to, not its own theory; the limit is for an infinite table.</translation>
    </message>
    <message>
        <source>Теория (точно для m цепочек): успешный поиск 1 + (n - 1)/(2m) сравнений ключей, неуспешный среди n ключей n/m (взгляд на саму ячейку не считается).</source>
        <translation>Theory (exact for m chains): successful search 1 + (n - 1)/(2m) key comparisons, unsuccessful among n keys n/m (the look at the slot itself is not counted).</translation>
    </message>
    <message>
        <source>Теория: успешный поиск - точное среднее линейного пробирования (Робин Гуд переставляет ключи, но сумма расстояний та же); у неуспешного поиска с ранней остановкой точной формулы нет. Разброс расстояний (дисперсия) - рядом с линейным пробированием на тех же ключах: у Робин Гуда он меньше.</source>
        <translation>Theory: successful search - the exact mean of linear probing (Robin Hood moves keys about, but the sum of distances is the same); for an unsuccessful search stopped early there is no exact formula. The spread of distances (variance) is beside linear probing on the same keys: Robin Hood&apos;s is smaller.</translation>
    </message>
    <message>
        <source>Теория: неуспешный поиск смотрит ровно 2 ячейки; для успешного поиска и доли вставок с перестройкой точной формулы для конечной таблицы нет. Стена у α = 0,5 (доля 2m ячеек) - предел бесконечной таблицы.</source>
        <translation>Theory: an unsuccessful search looks at exactly 2 slots; for a successful search and the share of insertions with a rebuild there is no exact formula for a finite table. The wall at α = 0.5 (share of 2m slots) is the limit for an infinite table.</translation>
    </message>
    <message>
        <source>Теория считает начальные ячейки равновероятными; </source>
        <translation>The theory takes the home slots as equally likely; </translation>
    </message>
    <message>
        <source> - 8-битная сумма mod m, у неё это не так</source>
        <translation> is an 8-bit sum mod m, for which this is not so</translation>
    </message>
    <message>
        <source>: при m = </source>
        <translation>: at m = </translation>
    </message>
    <message>
        <source> начальными бывают только 256 ячеек из </source>
        <translation> only 256 slots can be home, of </translation>
    </message>
    <message>
        <source> не простое: шаг, у которого с m общий делитель, обходит только часть ячеек; вставки, не нашедшие свободной ячейки, посчитаны как неудачи.</source>
        <translation> is not prime: a step with a common divisor with m visits only some of the slots; insertions that found no free slot are counted as failures.</translation>
    </message>
    <message>
        <source>Рост: когда α превысил бы </source>
        <translation>Growth: when α would go over </translation>
    </message>
    <message>
        <source>, таблица перестраивается примерно вдвое больше; работа перестройки входит в работу вставки, что её вызвала (пик), и в среднюю работу на вставку.</source>
        <translation>, the table is rebuilt about twice as large; the rebuild&apos;s work goes into the work of the insertion that caused it (a peak), and into the mean work per insertion.</translation>
    </message>
    <message>
        <source>Вставка не удалась: в </source>
        <translation>Insertion failed: in </translation>
    </message>
    <message>
        <source>, в среднем на n = </source>
        <translation>, on average at n = </translation>
    </message>
    <message>
        <source> - стена кукушки без роста</source>
        <translation> - cuckoo&apos;s wall without growth</translation>
    </message>
    <message>
        <source>: кукушка не разместила ключ и после роста</source>
        <translation>: cuckoo did not place a key even after growth</translation>
    </message>
</context>
<context>
    <name>TablePlot</name>
    <message>
        <source>для m и n каждой точки</source>
        <translation>for the m and n of each point</translation>
    </message>
    <message>
        <source>для m = %1</source>
        <translation>for m = %1</translation>
    </message>
    <message>
        <source>теория: точно (как у линейного), %1</source>
        <translation>theory: exact (as for linear), %1</translation>
    </message>
    <message>
        <source>теория: точно, %1</source>
        <translation>theory: exact, %1</translation>
    </message>
    <message>
        <source>равномерное хеширование: точно, %1</source>
        <translation>uniform hashing: exact, %1</translation>
    </message>
    <message>
        <source>оценка вторичного скучивания</source>
        <translation>estimate of secondary clustering</translation>
    </message>
    <message>
        <source>α — доля занятых из 2m ячеек</source>
        <translation>α — share of the 2m slots occupied</translation>
    </message>
    <message>
        <source>α — ключей на ячейку</source>
        <translation>α — keys per slot</translation>
    </message>
    <message>
        <source>α — доля занятых ячеек</source>
        <translation>α — share of occupied slots</translation>
    </message>
    <message>
        <source>сравнения ключей в среднем: выше — вставка, ниже — успешный поиск</source>
        <translation>mean key comparisons: the upper is insertion, the lower successful search</translation>
    </message>
    <message>
        <source>пробы в среднем: у каждой пары выше — вставка, ниже — успешный поиск</source>
        <translation>mean probes: in each pair the upper is insertion, the lower successful search</translation>
    </message>
    <message>
        <source>опыт</source>
        <translation>experiment</translation>
    </message>
    <message>
        <source>опыт: вставка (неуспешный поиск)</source>
        <translation>experiment: insertion (unsuccessful search)</translation>
    </message>
    <message>
        <source>опыт: дошли меньше 95 % испытаний</source>
        <translation>experiment: fewer than 95% of trials reached it</translation>
    </message>
    <message>
        <source>опыт, вставка: дошли меньше 95 % испытаний</source>
        <translation>experiment, insertion: fewer than 95% of trials reached it</translation>
    </message>
    <message>
        <source>: вставка</source>
        <translation>: insertion</translation>
    </message>
    <message>
        <source>теория: неуспешный поиск — ровно 2 ячейки</source>
        <translation>theory: an unsuccessful search — exactly 2 slots</translation>
    </message>
    <message>
        <source>предел бесконечной таблицы при том же α</source>
        <translation>limit for an infinite table at the same α</translation>
    </message>
    <message>
        <source>предел бесконечной таблицы: вставка</source>
        <translation>limit for an infinite table: insertion</translation>
    </message>
    <message>
        <source>n — номер вставки</source>
        <translation>n — insertion number</translation>
    </message>
    <message>
        <source>работа вставки: сравнения ключей, при росте и перенос каждого ключа</source>
        <translation>insertion work: key comparisons, on growth also moving each key</translation>
    </message>
    <message>
        <source>работа вставки: пробы, при росте и пробы перестройки</source>
        <translation>insertion work: probes, on growth also the rebuild&apos;s probes</translation>
    </message>
    <message>
        <source>опыт: работа n-й вставки (пики — перестройки)</source>
        <translation>experiment: work of the n-th insertion (peaks — rebuilds)</translation>
    </message>
    <message>
        <source>теория работы n-й вставки</source>
        <translation>theory of the n-th insertion&apos;s work</translation>
    </message>
    <message>
        <source>опыт: средняя работа на вставку (амортизированная)</source>
        <translation>experiment: mean work per insertion (amortized)</translation>
    </message>
    <message>
        <source>теория средней работы</source>
        <translation>theory of the mean work</translation>
    </message>
    <message>
        <source>n — ключей в таблице</source>
        <translation>n — keys in the table</translation>
    </message>
    <message>
        <source>разброс (дисперсия) проб успешного поиска по ключам таблицы</source>
        <translation>spread (variance) of successful search probes over the table&apos;s keys</translation>
    </message>
    <message>
        <source>опыт: Робин Гуд</source>
        <translation>experiment: Robin Hood</translation>
    </message>
    <message>
        <source>опыт: линейное пробирование на тех же ключах</source>
        <translation>experiment: linear probing on the same keys</translation>
    </message>
    <message>
        <source>доля вставок (с перестройкой) или испытаний (неудавшихся)</source>
        <translation>share of insertions (with a rebuild) or of trials (failed)</translation>
    </message>
    <message>
        <source>опыт: вставки, которым понадобились новые функции</source>
        <translation>experiment: insertions that needed new functions</translation>
    </message>
    <message>
        <source>опыт: доля испытаний, где вставка уже не удалась</source>
        <translation>experiment: share of trials where an insertion has already failed</translation>
    </message>
    <message>
        <source>опыт: вставки с ростом таблицы</source>
        <translation>experiment: insertions with table growth</translation>
    </message>
    <message>
        <source>стена α = 0,5: предел бесконечной таблицы</source>
        <translation>the wall α = 0.5: the limit for an infinite table</translation>
    </message>
    <message>
        <source>пробы против α</source>
        <translation>probes against α</translation>
    </message>
    <message>
        <source>работа вставок с ростом</source>
        <translation>work of insertions with growth</translation>
    </message>
    <message>
        <source>разброс проб</source>
        <translation>spread of probes</translation>
    </message>
    <message>
        <source>доля перестроек</source>
        <translation>share of rebuilds</translation>
    </message>
</context>
<context>
    <name>TableSession</name>
    <message>
        <source>Открытие файла</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>Файлы с данными (*.dat)</source>
        <translation>Data files (*.dat)</translation>
    </message>
    <message>
        <source>Файлы с даными (*.dat)</source>
        <translation>Data files (*.dat)</translation>
    </message>
    <message>
        <source>Такого файла нет!</source>
        <translation>No such file!</translation>
    </message>
    <message>
        <source>добавление %1</source>
        <translation>insertion of %1</translation>
    </message>
    <message>
        <source>удаление %1</source>
        <translation>deletion of %1</translation>
    </message>
    <message>
        <source>изменение %1</source>
        <translation>change of %1</translation>
    </message>
    <message>
        <source>изменение ячейки %1</source>
        <translation>change of slot %1</translation>
    </message>
    <message>
        <source>случайное заполнение (%1)</source>
        <translation>random fill (%1)</translation>
    </message>
    <message>
        <source>удаление всех записей</source>
        <translation>deletion of all records</translation>
    </message>
</context>
<context>
    <name>TableSteps</name>
    <message>
        <source>линейное пробирование</source>
        <translation>linear probing</translation>
    </message>
    <message>
        <source>квадратичное пробирование (C1 = </source>
        <translation>quadratic probing (C1 = </translation>
    </message>
    <message>
        <source>двойное хеширование (шаг = 1 + FNV-1a(ключ) mod (m − 1))</source>
        <translation>double hashing (step = 1 + FNV-1a(key) mod (m − 1))</translation>
    </message>
    <message>
        <source>цепочки</source>
        <translation>chaining</translation>
    </message>
    <message>
        <source>Robin Hood (линейное пробирование)</source>
        <translation>Robin Hood (linear probing)</translation>
    </message>
    <message>
        <source>кукушка (две таблицы)</source>
        <translation>cuckoo (two tables)</translation>
    </message>
    <message>
        <source>без роста</source>
        <translation>no growth</translation>
    </message>
    <message>
        <source>рост при α &gt; </source>
        <translation>growth at α &gt; </translation>
    </message>
    <message>
        <source>: степень двойки — до 2m, простое m — до простого больше 2m, иначе до 2m</source>
        <translation>: a power of two — to 2m, a prime m — to the next prime above 2m, otherwise to 2m</translation>
    </message>
    <message>
        <source>ячейка </source>
        <translation>slot </translation>
    </message>
    <message>
        <source>таблица </source>
        <translation>table </translation>
    </message>
    <message>
        <source>, ячейка </source>
        <translation>, slot </translation>
    </message>
    <message>
        <source>в ячейку </source>
        <translation>into slot </translation>
    </message>
    <message>
        <source> таблицы </source>
        <translation> of table </translation>
    </message>
    <message>
        <source> байтов ⊕ </source>
        <translation> bytes ⊕ </translation>
    </message>
    <message>
        <source> свободна</source>
        <translation> is free</translation>
    </message>
    <message>
        <source> занята ключом </source>
        <translation> holds key </translation>
    </message>
    <message>
        <source> помечена удалённой (ключ </source>
        <translation> is marked deleted (key </translation>
    </message>
    <message>
        <source>расстояние </source>
        <translation>distance </translation>
    </message>
    <message>
        <source>проба </source>
        <translation>probe </translation>
    </message>
    <message>
        <source>; шаг = 1 + FNV-1a mod </source>
        <translation>; step = 1 + FNV-1a mod </translation>
    </message>
    <message>
        <source>, дальше: </source>
        <translation>, next: </translation>
    </message>
    <message>
        <source>: первая удалённая на пути, ключ встанет сюда, если его нет дальше</source>
        <translation>: the first deleted slot on the path, the key goes here if it is not further on</translation>
    </message>
    <message>
        <source>; поиск идёт дальше: </source>
        <translation>; the search goes on: </translation>
    </message>
    <message>
        <source>, поиск идёт дальше: </source>
        <translation>, the search goes on: </translation>
    </message>
    <message>
        <source>: ключа нет</source>
        <translation>: key not present</translation>
    </message>
    <message>
        <source>: ключ найден</source>
        <translation>: key found</translation>
    </message>
    <message>
        <source>: ключ уже есть, ничего не добавлено</source>
        <translation>: the key is already there, nothing added</translation>
    </message>
    <message>
        <source>: ключ помечен удалённым</source>
        <translation>: key marked deleted</translation>
    </message>
    <message>
        <source>: ключ помещён сюда</source>
        <translation>: key placed here</translation>
    </message>
    <message>
        <source>: ключа нет, ключ помещён сюда</source>
        <translation>: key not present, key placed here</translation>
    </message>
    <message>
        <source>: дальше </source>
        <translation>: next </translation>
    </message>
    <message>
        <source>, у несомого ключа </source>
        <translation>, the carried key </translation>
    </message>
    <message>
        <source> — не больше</source>
        <translation> — not larger</translation>
    </message>
    <message>
        <source>, у искомого </source>
        <translation>, the sought key </translation>
    </message>
    <message>
        <source>, у искомого было бы </source>
        <translation>, the sought key would have distance </translation>
    </message>
    <message>
        <source>: этот ключ ближе к своей ячейке, значит, искомого дальше нет: ключа нет</source>
        <translation>: this key is nearer its home slot, so the sought key is not further on: key not present</translation>
    </message>
    <message>
        <source>: ключ удалён, ячейка освобождена</source>
        <translation>: key deleted, slot freed</translation>
    </message>
    <message>
        <source>: ключа нет;</source>
        <translation>: key not present;</translation>
    </message>
    <message>
        <source> у ключа </source>
        <translation> the key </translation>
    </message>
    <message>
        <source> больше: </source>
        <translation> is larger: </translation>
    </message>
    <message>
        <source> занимает ячейку, </source>
        <translation> takes the slot, </translation>
    </message>
    <message>
        <source> несём дальше: </source>
        <translation> is carried on: </translation>
    </message>
    <message>
        <source>: ключа нет, </source>
        <translation>: key not present, </translation>
    </message>
    <message>
        <source>ключ </source>
        <translation>key </translation>
    </message>
    <message>
        <source> помещён сюда (</source>
        <translation> placed here (</translation>
    </message>
    <message>
        <source>: вытеснений уже </source>
        <translation>: displacements so far: </translation>
    </message>
    <message>
        <source>, больше нельзя</source>
        <translation>, no more allowed</translation>
    </message>
    <message>
        <source>) для ключа </source>
        <translation>) for key </translation>
    </message>
    <message>
        <source>, но ключ мог быть вытеснен во вторую таблицу</source>
        <translation>, but the key might have been displaced into the second table</translation>
    </message>
    <message>
        <source>: ключ </source>
        <translation>: key </translation>
    </message>
    <message>
        <source> помещён сюда</source>
        <translation> placed here</translation>
    </message>
    <message>
        <source> занимает её, </source>
        <translation> takes it, </translation>
    </message>
    <message>
        <source> вытеснен (вытеснение </source>
        <translation> is displaced (displacement </translation>
    </message>
    <message>
        <source>) и идёт </source>
        <translation>) and goes </translation>
    </message>
    <message>
        <source>ключ помещён в ячейку </source>
        <translation>key placed in slot </translation>
    </message>
    <message>
        <source>, первую удалённую на пути (проба </source>
        <translation>, the first deleted one on the path (probe </translation>
    </message>
    <message>
        <source>; прежний ключ </source>
        <translation>; the earlier key </translation>
    </message>
    <message>
        <source> там больше не числится)</source>
        <translation> no longer counts there)</translation>
    </message>
    <message>
        <source>: путь прошёл все </source>
        <translation>: the path went through all </translation>
    </message>
    <message>
        <source>, свободной нет</source>
        <translation>, none free</translation>
    </message>
    <message>
        <source> (шаг </source>
        <translation> (step </translation>
    </message>
    <message>
        <source> и m = </source>
        <translation> and m = </translation>
    </message>
    <message>
        <source> имеют общий делитель </source>
        <translation> have a common divisor </translation>
    </message>
    <message>
        <source>: путь обошёл все доступные ему ячейки, </source>
        <translation>: the path went round every slot it can reach, </translation>
    </message>
    <message>
        <source> из </source>
        <translation> of </translation>
    </message>
    <message>
        <source>, свободной среди них нет; недостижимых с этого пути ячеек: </source>
        <translation>, none of them free; slots this path cannot reach: </translation>
    </message>
    <message>
        <source>цепочка пуста</source>
        <translation>the chain is empty</translation>
    </message>
    <message>
        <source>в цепочке </source>
        <translation>the chain has </translation>
    </message>
    <message>
        <source>звено </source>
        <translation>link </translation>
    </message>
    <message>
        <source>: ключ найден, звено исключено из цепочки</source>
        <translation>: key found, link taken out of the chain</translation>
    </message>
    <message>
        <source> не тот, дальше по цепочке</source>
        <translation> is not it, on along the chain</translation>
    </message>
    <message>
        <source>ключ добавлен в конец цепочки ячейки </source>
        <translation>key added at the end of the chain of slot </translation>
    </message>
    <message>
        <source> звеном </source>
        <translation> as link </translation>
    </message>
    <message>
        <source>конец цепочки: ключа нет, </source>
        <translation>end of the chain: key not present, </translation>
    </message>
    <message>
        <source>конец цепочки: ключа нет</source>
        <translation>end of the chain: key not present</translation>
    </message>
    <message>
        <source> сдвигается из ячейки </source>
        <translation> moves from slot </translation>
    </message>
    <message>
        <source> в ячейку </source>
        <translation> to slot </translation>
    </message>
    <message>
        <source> на своём месте (расстояние 0): сдвиг окончен</source>
        <translation> is in its place (distance 0): the shift is over</translation>
    </message>
    <message>
        <source> свободна: сдвиг окончен</source>
        <translation> is free: the shift is over</translation>
    </message>
    <message>
        <source>предел вытеснений (</source>
        <translation>the displacement limit (</translation>
    </message>
    <message>
        <source>) исчерпан: ключ </source>
        <translation>) is used up: key </translation>
    </message>
    <message>
        <source> остался без места</source>
        <translation> is left without a place</translation>
    </message>
    <message>
        <source>таблицы перестраиваются с новыми функциями (набор </source>
        <translation>the tables are rebuilt with new functions (set </translation>
    </message>
    <message>
        <source>(байты ⊕ </source>
        <translation>(bytes ⊕ </translation>
    </message>
    <message>
        <source>; ключ </source>
        <translation>; key </translation>
    </message>
    <message>
        <source> ставится последним</source>
        <translation> is placed last</translation>
    </message>
    <message>
        <source>с </source>
        <translation>from </translation>
    </message>
    <message>
        <source> до </source>
        <translation> to </translation>
    </message>
    <message>
        <source>новые функции не помогли: таблицы растут </source>
        <translation>the new functions did not help: the tables grow </translation>
    </message>
    <message>
        <source> каждая</source>
        <translation> each</translation>
    </message>
    <message>
        <source>α станет </source>
        <translation>α will be </translation>
    </message>
    <message>
        <source>таблицы растут </source>
        <translation>the tables grow </translation>
    </message>
    <message>
        <source>таблица растёт </source>
        <translation>the table grows </translation>
    </message>
    <message>
        <source>, ключи переносятся по одному</source>
        <translation>, the keys are moved one by one</translation>
    </message>
    <message>
        <source>, но больше </source>
        <translation>, but beyond </translation>
    </message>
    <message>
        <source> таблица не растёт: ключ ставится в неё</source>
        <translation> the table does not grow: the key is placed in it</translation>
    </message>
    <message>
        <source>, оставшийся без места, ставится последним</source>
        <translation>, left without a place, is placed last</translation>
    </message>
    <message>
        <source> из ячейки </source>
        <translation> from slot </translation>
    </message>
    <message>
        <source> переносится</source>
        <translation> is moved</translation>
    </message>
    <message>
        <source> (звено </source>
        <translation> (link </translation>
    </message>
    <message>
        <source>) переносится: </source>
        <translation>) is moved: </translation>
    </message>
    <message>
        <source> переносится в новую таблицу</source>
        <translation> is moved to the new table</translation>
    </message>
    <message>
        <source>все ключи перенесены; теперь ключ </source>
        <translation>all keys moved; now key </translation>
    </message>
    <message>
        <source> ставится в новую таблицу из </source>
        <translation> is placed in the new table of </translation>
    </message>
    <message>
        <source> не удалось разместить: перестроек с новыми функциями </source>
        <translation> could not be placed: rebuilds with new functions </translation>
    </message>
    <message>
        <source>, рост до </source>
        <translation>, growth to </translation>
    </message>
    <message>
        <source>; таблица осталась как была</source>
        <translation>; the table stayed as it was</translation>
    </message>
    <message>
        <source>в таблице из </source>
        <translation>in a table of </translation>
    </message>
    <message>
        <source> ключу не нашлось места: перестройка отменена, таблица осталась прежней</source>
        <translation> no place was found for the key: the rebuild is cancelled, the table stayed as before</translation>
    </message>
    <message>
        <source>таблица полна (</source>
        <translation>the table is full (</translation>
    </message>
    <message>
        <source>): места нет</source>
        <translation>): no room</translation>
    </message>
    <message>
        <source>в цепочке ячейки </source>
        <translation>in the chain of slot </translation>
    </message>
    <message>
        <source>, звено </source>
        <translation>, link </translation>
    </message>
    <message>
        <source>в ячейке </source>
        <translation>in slot </translation>
    </message>
    <message>
        <source>ключ найден </source>
        <translation>key found </translation>
    </message>
    <message>
        <source>ключа </source>
        <translation>key </translation>
    </message>
    <message>
        <source> в таблице нет</source>
        <translation> is not in the table</translation>
    </message>
    <message>
        <source> помечен удалённым</source>
        <translation> marked deleted</translation>
    </message>
    <message>
        <source>ключ удалён: был </source>
        <translation>key deleted: it was </translation>
    </message>
    <message>
        <source>ключ добавлен в цепочку ячейки </source>
        <translation>key added to the chain of slot </translation>
    </message>
    <message>
        <source>ключ помещён </source>
        <translation>key placed </translation>
    </message>
    <message>
        <source>; таблица выросла до </source>
        <translation>; the table grew to </translation>
    </message>
    <message>
        <source>; перестроек с новыми функциями: </source>
        <translation>; rebuilds with new functions: </translation>
    </message>
    <message>
        <source>ключ уже есть </source>
        <translation>the key is already </translation>
    </message>
    <message>
        <source>: ничего не добавлено</source>
        <translation>: nothing added</translation>
    </message>
    <message>
        <source>на пути ключа нет ни свободной, ни удалённой ячейки: ключ не добавлен</source>
        <translation>there is neither a free nor a deleted slot on the key&apos;s path: the key is not added</translation>
    </message>
    <message>
        <source>ключ не размещён: таблица осталась как была</source>
        <translation>the key is not placed: the table stayed as it was</translation>
    </message>
</context>
<context>
    <name>Tables</name>
    <message>
        <source>Размер таблицы должен быть от </source>
        <translation>The table size must be from </translation>
    </message>
    <message>
        <source> до </source>
        <translation> to </translation>
    </message>
    <message>
        <source>, а задан </source>
        <translation>, and it is </translation>
    </message>
    <message>
        <source>Порог роста α должен быть больше 0 и не больше </source>
        <translation>The growth threshold α must be greater than 0 and at most </translation>
    </message>
    <message>
        <source>, а задан не числом</source>
        <translation>, and it is not a number</translation>
    </message>
    <message>
        <source>При C1 = 0 и C2 = 0 шаг стоит на месте: проба не уходит из исходной ячейки</source>
        <translation>With C1 = 0 and C2 = 0 the step stands still: the probe never leaves the home slot</translation>
    </message>
    <message>
        <source>Предел вытеснений должен быть от </source>
        <translation>The displacement limit must be from </translation>
    </message>
</context>
<context>
    <name>TablesPicture</name>
    <message>
        <source>таблица %1, ячейка %2</source>
        <translation>table %1, slot %2</translation>
    </message>
    <message>
        <source>ячейка %1</source>
        <translation>slot %1</translation>
    </message>
    <message>
        <source>прежняя таблица, </source>
        <translation>the earlier table, </translation>
    </message>
    <message>
        <source>свободна</source>
        <translation>free</translation>
    </message>
    <message>
        <source>, помечена удалённой</source>
        <translation>, marked deleted</translation>
    </message>
    <message>
        <source>, расстояние %1</source>
        <translation>, distance %1</translation>
    </message>
    <message>
        <source>, уже перенесён</source>
        <translation>, already moved</translation>
    </message>
    <message>
        <source>: в цепочке %1</source>
        <translation>: %1 in the chain</translation>
    </message>
    <message>
        <source>, звено %1: «%2»</source>
        <translation>, link %1: “%2”</translation>
    </message>
    <message>
        <source>высота — ключей на ячейку, наибольшая %1</source>
        <translation>height — keys per slot, at most %1</translation>
    </message>
    <message>
        <source>высота — доля занятых ячеек (красным — удалённых)</source>
        <translation>height — share of occupied slots (red — deleted)</translation>
    </message>
    <message>
        <source>высота — доля занятых ячеек</source>
        <translation>height — share of occupied slots</translation>
    </message>
    <message>
        <source>Ячейки %1–%2</source>
        <translation>Slots %1–%2</translation>
    </message>
    <message>
        <source>Прежняя таблица, </source>
        <translation>The earlier table, </translation>
    </message>
    <message>
        <source>Новая таблица, </source>
        <translation>The new table, </translation>
    </message>
    <message>
        <source> в каждой из двух</source>
        <translation> in each of the two</translation>
    </message>
    <message>
        <source>Таблица %1</source>
        <translation>Table %1</translation>
    </message>
</context>
<context>
    <name>TextChanges</name>
    <message>
        <source> и другие</source>
        <translation> and others</translation>
    </message>
    <message>
        <source> нет в Windows-1251</source>
        <translation> not in Windows-1251</translation>
    </message>
    <message>
        <source>есть байты не в UTF-8</source>
        <translation>there are bytes that are not UTF-8</translation>
    </message>
    <message>
        <source> на «?»</source>
        <translation> by &quot;?&quot;</translation>
    </message>
    <message>
        <source>длиннее </source>
        <translation>longer than </translation>
    </message>
    <message>
        <source> байт: </source>
        <translation> bytes: </translation>
    </message>
    <message>
        <source> в конце</source>
        <translation> at the end</translation>
    </message>
</context>
<context>
    <name>TheoryText</name>
    <message>
        <source>; с удалёнными </source>
        <translation>; with deleted </translation>
    </message>
    <message>
        <source> · усп. </source>
        <translation> · succ. </translation>
    </message>
    <message>
        <source> (теория </source>
        <translation> (theory </translation>
    </message>
    <message>
        <source>) · неусп. </source>
        <translation>) · unsucc. </translation>
    </message>
    <message>
        <source>теория — точное среднее линейного пробирования в </source>
        <translation>theory — the exact mean of linear probing in </translation>
    </message>
    <message>
        <source> при </source>
        <translation> with </translation>
    </message>
    <message>
        <source> (занятые и удалённые: поиск проходит мимо тех и других)</source>
        <translation> (occupied and deleted: the search goes past both)</translation>
    </message>
    <message>
        <source>Занято </source>
        <translation>Occupied </translation>
    </message>
    <message>
        <source>, удалено </source>
        <translation>, deleted </translation>
    </message>
    <message>
        <source>, свободно </source>
        <translation>, free </translation>
    </message>
    <message>
        <source> из </source>
        <translation> of </translation>
    </message>
    <message>
        <source>Коэффициент заполнения α = </source>
        <translation>Load factor α = </translation>
    </message>
    <message>
        <source>С удалёнными: (</source>
        <translation>With deleted: (</translation>
    </message>
    <message>
        <source> — поиск проходит удалённые ячейки, и теория берёт это α
</source>
        <translation> — the search goes past deleted slots, and the theory takes this α
</translation>
    </message>
    <message>
        <source>Успешный поиск: в среднем </source>
        <translation>Successful search: on average </translation>
    </message>
    <message>
        <source> (записей: </source>
        <translation> (records: </translation>
    </message>
    <message>
        <source>), теория </source>
        <translation>), theory </translation>
    </message>
    <message>
        <source>Успешный поиск: записей нет
</source>
        <translation>Successful search: no records
</translation>
    </message>
    <message>
        <source>Неудачный поиск: в среднем </source>
        <translation>Unsuccessful search: on average </translation>
    </message>
    <message>
        <source> по всем </source>
        <translation> over all </translation>
    </message>
    <message>
        <source> начальным ячейкам, теория </source>
        <translation> home slots, theory </translation>
    </message>
    <message>
        <source>Теория — </source>
        <translation>Theory — </translation>
    </message>
    <message>
        <source>теория — </source>
        <translation>theory — </translation>
    </message>
    <message>
        <source>
Предел для бесконечной таблицы при том же α: ½(1 + 1/(1 − α)) = </source>
        <translation>
Limit for an infinite table at the same α: ½(1 + 1/(1 − α)) = </translation>
    </message>
    <message>
        <source> и ½(1 + 1/(1 − α)²) = </source>
        <translation> and ½(1 + 1/(1 − α)²) = </translation>
    </message>
    <message>
        <source>; таблица из </source>
        <translation>; a table of </translation>
    </message>
    <message>
        <source> дешевле</source>
        <translation> is cheaper</translation>
    </message>
    <message>
        <source>
Свободных ячеек нет: неудачный поиск проходит все </source>
        <translation>
There are no free slots: an unsuccessful search goes through all </translation>
    </message>
    <message>
        <source> ячеек</source>
        <translation> slots</translation>
    </message>
</context>
<context>
    <name>TypingPreview</name>
    <message>
        <source>: домашняя ячейка </source>
        <translation>: home slot </translation>
    </message>
    <message>
        <source>добавление займёт ячейку </source>
        <translation>insertion will take slot </translation>
    </message>
    <message>
        <source>добавить некуда: все ячейки заняты</source>
        <translation>nowhere to add: all slots are occupied</translation>
    </message>
    <message>
        <source>уже есть в ячейке </source>
        <translation>already in slot </translation>
    </message>
    <message>
        <source>найдётся в ячейке </source>
        <translation>will be found in slot </translation>
    </message>
    <message>
        <source>нет в таблице</source>
        <translation>not in the table</translation>
    </message>
</context>
<context>
    <name>Unit1</name>
    <message>
        <source>Добавление новой записи</source>
        <translation>Add a new record</translation>
    </message>
    <message>
        <source>Ключ          Информация</source>
        <translation>Key           Info</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Все поля должны быть заполнены!</source>
        <translation>All fields must be filled in!</translation>
    </message>
    <message>
        <source>Не удалось добавить</source>
        <translation>Could not add</translation>
    </message>
    <message>
        <source>Ключ</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Информация</source>
        <translation>Info</translation>
    </message>
</context>
<context>
    <name>Unit2</name>
    <message>
        <source>Изменить запись</source>
        <translation>Edit record</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Текстовое поле пусто</source>
        <translation>The text field is empty</translation>
    </message>
    <message>
        <source>Новая информация</source>
        <translation>New info</translation>
    </message>
</context>
<context>
    <name>Unit3</name>
    <message>
        <source>Поиск по ключу</source>
        <translation>Search by key</translation>
    </message>
    <message>
        <source>Поле пусто</source>
        <translation>The field is empty</translation>
    </message>
    <message>
        <source>Найденная запись: </source>
        <translation>Record found: </translation>
    </message>
    <message>
        <source>Ничего не найдено!</source>
        <translation>Nothing found!</translation>
    </message>
    <message>
        <source>Ключ</source>
        <translation>Key</translation>
    </message>
</context>
<context>
    <name>Unit4</name>
    <message>
        <source>Удаление</source>
        <translation>Deletion</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Поле пусто</source>
        <translation>The field is empty</translation>
    </message>
    <message>
        <source>Удалено</source>
        <translation>Deleted</translation>
    </message>
    <message>
        <source>Ничего не найдено!</source>
        <translation>Nothing found!</translation>
    </message>
    <message>
        <source>Ключ удаляемой записи</source>
        <translation>Key of the record to delete</translation>
    </message>
</context>
<context>
    <name>Yardstick</name>
    <message>
        <source>FNV-1a по модулю 71 (эталон хорошей хеш-функции)</source>
        <translation>FNV-1a mod 71 (a yardstick of a good hash function)</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Подкоманды: </source>
        <translation>Subcommands: </translation>
    </message>
    <message>
        <source>Нужна подкоманда. </source>
        <translation>A subcommand is needed. </translation>
    </message>
    <message>
        <source>Неизвестный параметр &quot;</source>
        <translation>Unknown option &quot;</translation>
    </message>
    <message>
        <source>Неизвестная подкоманда &quot;</source>
        <translation>Unknown subcommand &quot;</translation>
    </message>
    <message>
        <source>Использование: hashlab-cli ПОДКОМАНДА ...  (список: hashlab-cli --help)
</source>
        <translation>Usage: hashlab-cli SUBCOMMAND ...  (list: hashlab-cli --help)
</translation>
    </message>
    <message>
        <source>Использование: </source>
        <translation>Usage: </translation>
    </message>
    <message>
        <source>
Подробнее: hashlab-cli </source>
        <translation>
More: hashlab-cli </translation>
    </message>
    <message>
        <source>Недостаточно памяти.
</source>
        <translation>Not enough memory.
</translation>
    </message>
    <message>
        <source>--lang: &quot;%1&quot; - нужно ru или en</source>
        <translation>--lang: &quot;%1&quot; - ru or en is needed</translation>
    </message>
    <message>
        <source>hashlab-cli - таблица из 71 ячейки с открытой адресацией, её файл (.dat) и оценка качества трёх хеш-функций.
Коды завершения: 0 готово, 1 отрицательный результат (не найдено, таблица полна), 2 неверный вызов, 3 ошибка ввода-вывода.</source>
        <translation>hashlab-cli - a table of 71 slots with open addressing, its file (.dat) and a quality evaluation of three hash functions.
Exit codes: 0 done, 1 negative result (not found, table full), 2 wrong usage, 3 input/output error.</translation>
    </message>
    <message>
        <source>показать эту справку и выйти</source>
        <translation>show this help and exit</translation>
    </message>
    <message>
        <source>язык сообщений и справки: ru или en; без него - английский, если LC_ALL, LC_MESSAGES или LANG начинается с en, иначе русский; JSON и CSV те же</source>
        <translation>language of messages and help: ru or en; without it - English if LC_ALL, LC_MESSAGES or LANG starts with en, Russian otherwise; JSON and CSV are the same</translation>
    </message>
    <message>
        <source>описание всех подкоманд со всеми параметрами</source>
        <translation>a description of every subcommand with all its options</translation>
    </message>
    <message>
        <source>показать версию и лицензию и выйти</source>
        <translation>show the version and licence and exit</translation>
    </message>
    <message>
        <source>Параметры подкоманды: hashlab-cli ПОДКОМАНДА --help</source>
        <translation>Parameters of a subcommand: hashlab-cli SUBCOMMAND --help</translation>
    </message>
</context>
</TS>
