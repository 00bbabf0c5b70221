<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>ConfigBasic</name>
    <message>
        <source>Theme:</source>
        <translation>テーマ:</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>ライト</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>ダーク</translation>
    </message>
    <message>
        <source>System</source>
        <translation>システム</translation>
    </message>
    <message>
        <source>Start Day of the Week:</source>
        <translation>週の開始曜日:</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>日曜日</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>月曜日</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>火曜日</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>水曜日</translation>
    </message>
    <message>
        <source>Thirsday</source>
        <translation>木曜日</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>金曜日</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>土曜日</translation>
    </message>
    <message>
        <source>Automatically retrieve holidays from the internet</source>
        <translation>祝日をインターネットから自動取得する</translation>
    </message>
    <message>
        <source>Default Schedule File</source>
        <translation>既定のスケジュールファイル</translation>
    </message>
    <message>
        <source>Copy Path to Clipboard</source>
        <translation>パスをクリップボードへコピーする</translation>
    </message>
</context>
<context>
    <name>KepMainMenu</name>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>編集(&amp;E)</translation>
    </message>
    <message>
        <source>Delete Schedule</source>
        <translation>スケジュールの削除</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <source>Main View</source>
        <translation>メインビュー</translation>
    </message>
    <message>
        <source>Month View</source>
        <translation>月間ビュー</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>ウインドウ(&amp;W)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
</context>
<context>
    <name>KxAboutView</name>
    <message>
        <source>Lumivarta Scheduler</source>
        <translation>Lumivartaスケジューラ</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>バージョン %1</translation>
    </message>
    <message>
        <source>Details...</source>
        <translation>詳細...</translation>
    </message>
    <message>
        <source>About Lumivarta Scheduler</source>
        <translation>Lumivartaスケジューラについて</translation>
    </message>
    <message>
        <source>This software is licensed to you under the Lumivarta Scheduler End-User License Agreement.
It uses the Qt toolkit under the GNU Lesser General Public License version 3 (LGPL-3).
Qt is Copyright (C) The Qt Company Ltd. and other contributors.
The source code of Qt is available at https://download.qt.io/, and you may run this software with Qt libraries of your own.
Click &quot;Details...&quot; for the full license texts.
It also uses the following libraries, each under its own license:
</source>
        <translation>本ソフトウェアは、Lumivartaスケジューラ使用許諾契約書に基づいて使用を許諾されています。
本ソフトウェアは、GNU劣等一般公衆利用許諾書第3版（LGPL-3）に基づいてQtツールキットを使用しています。
Qt is Copyright (C) The Qt Company Ltd. and other contributors.
Qtのソースコードは https://download.qt.io/ から入手でき、本ソフトウェアをお客様ご自身のQtライブラリとともに使用することができます。
ライセンスの全文は「詳細...」をクリックしてご覧ください。
また、以下のライブラリをそれぞれのライセンスに基づいて使用しています:
</translation>
    </message>
</context>
<context>
    <name>KxCalendarArea</name>
    <message>
        <source>Link to Main View</source>
        <translation>メインビューと連動</translation>
    </message>
    <message>
        <source>This view is currently linked to Main View</source>
        <translation>このビューは現在メインビューと連動しています</translation>
    </message>
    <message>
        <source>Jump to Selected Date in Month View</source>
        <translation>月間ビューで選択された日付へ移動</translation>
    </message>
    <message>
        <source>Jump to Start of Month View</source>
        <translation>月間ビューの先頭へ移動</translation>
    </message>
    <message>
        <source>Previous Month</source>
        <translation>前の月</translation>
    </message>
    <message>
        <source>Jump to Today in Month View</source>
        <translation>月間ビューで今日へ移動</translation>
    </message>
    <message>
        <source>Jump to End of Month View</source>
        <translation>月間ビューの最後尾へ移動</translation>
    </message>
    <message>
        <source>Next Month</source>
        <translation>次の月</translation>
    </message>
</context>
<context>
    <name>KxCalendarManager</name>
    <message>
        <source>Loading...</source>
        <translation>読み込み中...</translation>
    </message>
    <message>
        <source>Changing start day of the week...</source>
        <translation>週の開始曜日を変更しています...</translation>
    </message>
    <message>
        <source>all schedules</source>
        <translation>すべてのスケジュール</translation>
    </message>
    <message>
        <source>date</source>
        <translation>日付</translation>
    </message>
    <message>
        <source>holiday</source>
        <translation>祝日</translation>
    </message>
    <message>
        <source>day of week</source>
        <translation>曜日</translation>
    </message>
    <message>
        <source>user defined</source>
        <translation>ユーザー定義</translation>
    </message>
    <message>
        <source>default</source>
        <translation>デフォルト</translation>
    </message>
    <message>
        <source>schedule of %1</source>
        <translation>%1のスケジュール</translation>
    </message>
    <message>
        <source>schedules of %1</source>
        <translation>%1のスケジュール</translation>
    </message>
    <message>
        <source>Confirm Deletion</source>
        <translation>削除の確認</translation>
    </message>
    <message>
        <source>The %1 will be deleted.&lt;br&gt;This action &lt;strong&gt;cannot be undone&lt;/strong&gt;.&lt;br&gt;&lt;br&gt;Do you want to continue?</source>
        <translation>%1を削除します。&lt;br&gt;この操作は&lt;strong&gt;元に戻せません&lt;/strong&gt;。&lt;br&gt;&lt;br&gt;続行しますか？</translation>
    </message>
    <message>
        <source>Deleting %1...</source>
        <translation>%1を削除しています...</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>ペースト</translation>
    </message>
    <message>
        <source>The destination schedules overlap. 
If you continue pasting, the overlapping schedules will be deleted.
Are you sure?</source>
        <translation>貼り付け先のスケジュールが重なっています。
このまま貼り付けると、重なっているスケジュールは削除されます。
よろしいですか？</translation>
    </message>
    <message>
        <source>The schedule cannot be saved while it is loading.</source>
        <translation>読み込み中はスケジュールを保存できません。</translation>
    </message>
    <message>
        <source>The schedule cannot be saved as &quot;%1&quot;: that file is open in another window. Close that window first or choose another name.</source>
        <translation>スケジュールを「%1」として保存できません。このファイルは別のウインドウで開かれています。先にそのウインドウを閉じるか、別の名前を選んでください。</translation>
    </message>
    <message>
        <source>Opening schedule...</source>
        <translation>スケジュールを開いています...</translation>
    </message>
    <message>
        <source>Choose the Data Folder</source>
        <translation>データフォルダの選択</translation>
    </message>
    <message>
        <source>Select Data Folder</source>
        <translation>データフォルダを選択</translation>
    </message>
    <message>
        <source>The specified path does not exist.</source>
        <translation>指定されたパスは存在しません。</translation>
    </message>
    <message>
        <source>The specified path is not supported.</source>
        <translation>指定されたパスには対応していません。</translation>
    </message>
    <message>
        <source>An error occurred while opening the specified path.</source>
        <translation>指定されたパスを開く際にエラーが発生しました。</translation>
    </message>
    <message>
        <source>Holiday Retireval Failed</source>
        <translation>祝日の取得に失敗しました</translation>
    </message>
    <message>
        <source>Holiday retrieval via the internet has failed.

You can still import holidays from a local file or add them manually.
To disable automatic holiday retrieval, please use the settings.</source>
        <translation>インターネットからの祝日の取得に失敗しました。

ローカルファイルからの読み込みや手動での追加は引き続き行えます。
祝日の自動取得を止めるには、設定を変更してください。</translation>
    </message>
    <message>
        <source>Lumivarta has been running.</source>
        <translation>Lumivarta はすでに起動しています。</translation>
    </message>
    <message>
        <source>Lumivarta startup failure</source>
        <translation>Lumivarta の起動に失敗しました</translation>
    </message>
    <message>
        <source>Could not find Lumivarta. Make sure Lumivarta is installed.</source>
        <translation>Lumivarta が見つかりません。Lumivarta がインストールされているか確認してください。</translation>
    </message>
    <message>
        <source>Before You Proceed</source>
        <translation>実行する前に</translation>
    </message>
    <message>
        <source>Changes will be saved before execution.
Do you want to continue?</source>
        <translation>実行する前に変更内容を保存します。
続行しますか？</translation>
    </message>
    <message>
        <source>Saving Error</source>
        <translation>保存エラー</translation>
    </message>
    <message>
        <source>An Error Occurred</source>
        <translation>エラーが発生しました</translation>
    </message>
    <message>
        <source>The specified file could not be launched.</source>
        <translation>指定されたファイルを起動できませんでした。</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>日</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>週</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>月</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>年</translation>
    </message>
    <message>
        <source>MMMM yyyy</source>
        <translation>yyyy年M月</translation>
    </message>
    <message>
        <source>Search Current View</source>
        <translation>現在のビューを検索</translation>
    </message>
    <message>
        <source>Check Stored Schedule</source>
        <translation>保存されたスケジュールの確認</translation>
    </message>
    <message>
        <source>The folder could not be shown.</source>
        <translation>フォルダを表示できませんでした。</translation>
    </message>
    <message>
        <source>No program to open the folder %1 was found.</source>
        <translation>フォルダ %1 を開くプログラムが見つかりませんでした。</translation>
    </message>
    <message>
        <source>The schedule is stored under that name already.</source>
        <translation>スケジュールは既にその名前で保存されています。</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; does not exist.</source>
        <translation>フォルダ「%1」は存在しません。</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be written.</source>
        <translation>ファイル「%1」に書き込むことができません。</translation>
    </message>
    <message>
        <source>No file can be written in the folder &quot;%1&quot;.</source>
        <translation>フォルダ「%1」にはファイルを書き込むことができません。</translation>
    </message>
    <message>
        <source>Entries Not Shown</source>
        <translation>表示できないスケジュール</translation>
    </message>
    <message>
        <source>The schedule was not saved.</source>
        <translation>スケジュールは保存されませんでした。</translation>
    </message>
    <message>
        <source>The schedule file &quot;%1&quot; has been deleted or moved away since it was last saved.</source>
        <translation>スケジュールファイル「%1」は、前回の保存の後に削除されたか、移動されました。</translation>
    </message>
    <message>
        <source>The schedule file &quot;%1&quot; has been deleted or moved away since it was opened.</source>
        <translation>スケジュールファイル「%1」は、開いた後に削除されたか、移動されました。</translation>
    </message>
    <message>
        <source>Save writes the schedule shown here anew at that path.</source>
        <translation>「保存」を選ぶと、ここに表示しているスケジュールをその場所に新しく書き込みます。</translation>
    </message>
    <message>
        <source>The schedule file &quot;%1&quot; has been replaced by another file since it was last saved.</source>
        <translation>スケジュールファイル「%1」は、前回の保存の後に別のファイルに置き換えられました。</translation>
    </message>
    <message>
        <source>The schedule file &quot;%1&quot; has been replaced by another file since it was opened.</source>
        <translation>スケジュールファイル「%1」は、開いた後に別のファイルに置き換えられました。</translation>
    </message>
    <message>
        <source>Overwrite replaces that file with the schedule shown here.</source>
        <translation>「上書き」を選ぶと、そのファイルをここに表示しているスケジュールで置き換えます。</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>上書き</translation>
    </message>
    <message>
        <source>The schedule file &quot;%1&quot; has been changed by another program since it was last saved.</source>
        <translation>スケジュールファイル「%1」は、前回の保存の後に他のプログラムによって変更されました。</translation>
    </message>
    <message>
        <source>The schedule file &quot;%1&quot; has been changed by another program since it was opened.</source>
        <translation>スケジュールファイル「%1」は、開いた後に他のプログラムによって変更されました。</translation>
    </message>
    <message>
        <source>Overwrite replaces the file with the schedule shown here; the changes made by the other program are lost.</source>
        <translation>「上書き」を選ぶと、ファイルをここに表示しているスケジュールで置き換えます。他のプログラムによる変更は失われます。</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>別名で保存...</translation>
    </message>
    <message>
        <source>Save As... saves it under another name and leaves the file as it is.</source>
        <translation>「別名で保存...」を選ぶと、別の名前で保存し、このファイルはそのまま残します。</translation>
    </message>
    <message>
        <source>The schedule was not saved.
%1</source>
        <translation>スケジュールは保存されませんでした。
%1</translation>
    </message>
</context>
<context>
    <name>KxCalendarModel</name>
    <message>
        <source>The window has no holiday names.</source>
        <translation>ウインドウに祝日名がありません。</translation>
    </message>
    <message>
        <source>Unable to save the schedule.
%1</source>
        <translation>スケジュールを保存できません。
%1</translation>
    </message>
    <message>
        <source>The window has no schedule file.</source>
        <translation>ウインドウにスケジュールファイルがありません。</translation>
    </message>
    <message>
        <source>An error occurred while saving the schedule.
%1</source>
        <translation>スケジュールの保存中にエラーが発生しました。
%1</translation>
    </message>
    <message>
        <source>Unable to open the schedule file.
%1</source>
        <translation>スケジュールファイルを開けません。
%1</translation>
    </message>
    <message>
        <source>An error occurred while updating the schedule file (holidays).
%1</source>
        <translation>スケジュールファイル（祝日）の更新中にエラーが発生しました。
%1</translation>
    </message>
    <message>
        <source>Unable to read the schedule rows that this window does not show.
%1</source>
        <translation>このウィンドウに表示していないスケジュールを読み取れません。
%1</translation>
    </message>
    <message>
        <source>(no date)</source>
        <translation>（日付なし）</translation>
    </message>
    <message>
        <source>%1 (day of the week)</source>
        <translation>%1（曜日）</translation>
    </message>
    <message>
        <source>the holiday schedule</source>
        <translation>祝日のスケジュール</translation>
    </message>
    <message>
        <source>the default schedule</source>
        <translation>デフォルトのスケジュール</translation>
    </message>
    <message>
        <source>%1 (of a schedule type this program does not know)</source>
        <translation>%1（このプログラムでは扱えない種類のスケジュール）</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>ほか%1件</translation>
    </message>
    <message>
        <source>The schedule file holds an entry that cannot be shown here, on %1.

It stays in the file as it is, also when the schedule is saved.</source>
        <translation>スケジュールファイルには、ここに表示できないスケジュールが1件あります（%1）。

このスケジュールは、保存してもファイルにそのまま残ります。</translation>
    </message>
    <message>
        <source>The schedule file holds %1 entries that cannot be shown here, on these dates:
%2

They stay in the file as they are, also when the schedule is saved.</source>
        <translation>スケジュールファイルには、ここに表示できないスケジュールが%1件あります。日付：
%2

これらのスケジュールは、保存してもファイルにそのまま残ります。</translation>
    </message>
</context>
<context>
    <name>KxCalendarTodayButton</name>
    <message>
        <source>to Today</source>
        <translation>今日へ</translation>
    </message>
    <message>
        <source>Show Today in View</source>
        <translation>今日を表示</translation>
    </message>
</context>
<context>
    <name>KxCalendarTodayButton2</name>
    <message>
        <source>Today</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>Jump to Today </source>
        <translation>今日へ移動 </translation>
    </message>
</context>
<context>
    <name>KxConfig</name>
    <message>
        <source>Cannot open the database of the configuration.</source>
        <translation>設定のデータベースを開けません。</translation>
    </message>
    <message>
        <source>The settings file holds data of another kind and has been left unchanged.</source>
        <translation>設定ファイルには別の種類のデータが含まれているため、変更していません。</translation>
    </message>
    <message>
        <source>Unknown Table &quot;%1&quot;</source>
        <translation>不明なテーブル「%1」</translation>
    </message>
    <message>
        <source>The window settings of &quot;%1&quot; were not written: their row has gone.</source>
        <translation>「%1」のウインドウ設定を書き込めませんでした。該当する行がなくなっています。</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>基本</translation>
    </message>
    <message>
        <source>Edit Holiday</source>
        <translation>祝日の編集</translation>
    </message>
    <message>
        <source>Import Holiday</source>
        <translation>祝日の取り込み</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>The settings file cannot be read.</source>
        <translation>設定ファイルを読み取れません。</translation>
    </message>
</context>
<context>
    <name>KxCopyHolidays</name>
    <message>
        <source>Copy Data from Another Source</source>
        <translation>他のデータからコピー</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Select the source country/region and language</source>
        <translation>コピー元の国・地域と言語を選択してください</translation>
    </message>
    <message>
        <source>Country/Region</source>
        <translation>国・地域</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>Copying is unavailable because no language is set for the selected country/region.</source>
        <translation>選択した国・地域には言語が設定されていないため、コピーできません。</translation>
    </message>
    <message>
        <source>Copying cannot be performed because the selected country/region and language match the destination.</source>
        <translation>選択した国・地域と言語がコピー先と同じため、コピーできません。</translation>
    </message>
    <message>
        <source>Delta</source>
        <translation>差分</translation>
    </message>
    <message>
        <source>If the same date already exists in the destination, it will not be copied.</source>
        <translation>コピー先に同じ日付がある場合は、コピーしません。</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>上書き</translation>
    </message>
    <message>
        <source>If the same date already exists in the destination, it will be overwritten.</source>
        <translation>コピー先に同じ日付がある場合は、上書きします。</translation>
    </message>
</context>
<context>
    <name>KxCurrentDateTimeLabel</name>
    <message>
        <source>Now (System Date &amp; Time)</source>
        <translation>現在 (システムの日付と時刻)</translation>
    </message>
</context>
<context>
    <name>KxCurrentSchedule</name>
    <message>
        <source>- No Data Folder -</source>
        <translation>- データフォルダなし -</translation>
    </message>
    <message>
        <source>Holiday</source>
        <translation>祝日</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>デフォルト</translation>
    </message>
    <message>
        <source>Selected Schedule:</source>
        <translation>選択中のスケジュール:</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>Add All Day Schedule</source>
        <translation>終日スケジュールを追加</translation>
    </message>
    <message>
        <source>All Day</source>
        <translation>終日</translation>
    </message>
    <message>
        <source>- None -</source>
        <translation>- なし -</translation>
    </message>
    <message>
        <source>- No Trigger -</source>
        <translation>- トリガーなし -</translation>
    </message>
</context>
<context>
    <name>KxDataInfo</name>
    <message>
        <source>Unable to open the schedule file.</source>
        <translation>スケジュールファイルを開けません。</translation>
    </message>
    <message>
        <source>An error occurred while cheking the table of the schedule file.
%1</source>
        <translation>スケジュールファイルのテーブルの確認中にエラーが発生しました。
%1</translation>
    </message>
    <message>
        <source>The file is not a schedule file. It holds data of another kind and has been left unchanged.</source>
        <translation>このファイルはスケジュールファイルではありません。別の種類のデータが含まれているため、変更していません。</translation>
    </message>
    <message>
        <source>An error occurred while retreiving the index of schedule file.
%1</source>
        <translation>スケジュールファイルのインデックスの取得中にエラーが発生しました。
%1</translation>
    </message>
    <message>
        <source>Unable to retrieve the schema of the schedule file.</source>
        <translation>スケジュールファイルのスキーマを取得できません。</translation>
    </message>
    <message>
        <source>Unable to create the table of %1 in the schedule file.
%2</source>
        <translation>スケジュールファイルに %1 のテーブルを作成できません。
%2</translation>
    </message>
    <message>
        <source>Unable to retrieve ths parameters of index.</source>
        <translation>インデックスのパラメータを取得できません。</translation>
    </message>
    <message>
        <source>Unable to create the index of %1 in the schedule file.
%2</source>
        <translation>スケジュールファイルに %1 のインデックスを作成できません。
%2</translation>
    </message>
    <message>
        <source>The specified date and time is invalid.</source>
        <translation>指定された日時が正しくありません。</translation>
    </message>
    <message>
        <source>The specified data path is empty.</source>
        <translation>データパスが指定されていません。</translation>
    </message>
    <message>
        <source>The specified data path does not exist. (%1)</source>
        <translation>指定されたデータパスは存在しません。（%1）</translation>
    </message>
    <message>
        <source>Unable to open the file. %1</source>
        <translation>ファイルを開けません。%1</translation>
    </message>
    <message>
        <source>&lt;i&gt;- None -&lt;/i&gt;</source>
        <translation>&lt;i&gt;- なし -&lt;/i&gt;</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日付</translation>
    </message>
    <message>
        <source>Day of Week</source>
        <translation>曜日</translation>
    </message>
    <message>
        <source>Holiday</source>
        <translation>祝日</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>デフォルト</translation>
    </message>
    <message>
        <source>User Defined</source>
        <translation>ユーザー定義</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>不明</translation>
    </message>
    <message>
        <source>All Day Schedule</source>
        <translation>終日スケジュール</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>トリガー</translation>
    </message>
    <message>
        <source>Timed Schedule</source>
        <translation>時間指定スケジュール</translation>
    </message>
    <message>
        <source>Not Scheduled</source>
        <translation>スケジュールなし</translation>
    </message>
    <message>
        <source>Display depends on viewer settings</source>
        <translation>表示はビューアの設定に従います</translation>
    </message>
    <message>
        <source>The holiday names could not be read, so the holidays stored in the schedule file were left unchanged.
%1</source>
        <translation>祝日名を読み取れなかったため、スケジュールファイルに保存されている祝日は変更していません。
%1</translation>
    </message>
    <message>
        <source>Unable to open the schedule file.
%1</source>
        <translation>スケジュールファイルを開けません。
%1</translation>
    </message>
    <message>
        <source>An error occurred while updating the schedule file (holidays).
%1</source>
        <translation>スケジュールファイル（祝日）の更新中にエラーが発生しました。
%1</translation>
    </message>
    <message>
        <source>An error occurred while updating the schedule file (information).
%1</source>
        <translation>スケジュールファイル（情報）の更新中にエラーが発生しました。
%1</translation>
    </message>
</context>
<context>
    <name>KxDateInfoContainer</name>
    <message>
        <source>Unable to read the schedule.
%1</source>
        <translation>スケジュールを読み取れません。
%1</translation>
    </message>
    <message>
        <source>Override</source>
        <translation>上書き</translation>
    </message>
    <message>
        <source>The target location already has an assigned schedule.
Do you want to overwrite it?</source>
        <translation>貼り付け先にはすでにスケジュールが割り当てられています。
上書きしますか？</translation>
    </message>
</context>
<context>
    <name>KxEditHoliday</name>
    <message>
        <source>Holiday</source>
        <translation>祝日</translation>
    </message>
    <message>
        <source>Holidays</source>
        <translation>祝日</translation>
    </message>
    <message>
        <source>Error Occured</source>
        <translation>エラーが発生しました</translation>
    </message>
    <message>
        <source>Show Menu</source>
        <translation>メニューを表示</translation>
    </message>
    <message>
        <source>Toggle Theme</source>
        <translation>テーマを切り替え</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>テスト</translation>
    </message>
    <message>
        <source>Edit Holidays</source>
        <translation>祝日の編集</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>取り込み</translation>
    </message>
    <message>
        <source>Country/Region</source>
        <translation>国・地域</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>System Region/Language</source>
        <translation>システムの地域・言語</translation>
    </message>
    <message>
        <source>Switch to the System Locale</source>
        <translation>システムのロケールに切り替え</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>すべてを選択</translation>
    </message>
    <message>
        <source>Unselect All</source>
        <translation>すべての選択を解除</translation>
    </message>
    <message>
        <source>New Holiday</source>
        <translation>新しい祝日</translation>
    </message>
    <message>
        <source>Delete Selected Holiday</source>
        <translation>選択した祝日を削除</translation>
    </message>
    <message>
        <source>Delete Selected Holidays</source>
        <translation>選択した祝日を削除</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日付</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Add Country/Region...</source>
        <translation>国・地域を追加...</translation>
    </message>
    <message>
        <source>Delete Country/Region...</source>
        <translation>国・地域を削除...</translation>
    </message>
    <message>
        <source>Add Language...</source>
        <translation>言語を追加...</translation>
    </message>
    <message>
        <source>Delete Language...</source>
        <translation>言語を削除...</translation>
    </message>
    <message>
        <source>Set as Default</source>
        <translation>デフォルトに設定</translation>
    </message>
    <message>
        <source>Copy Data from Another Source...</source>
        <translation>ほかのデータからコピー...</translation>
    </message>
    <message>
        <source>Add Holiday...</source>
        <translation>祝日を追加...</translation>
    </message>
    <message>
        <source>Delete %1...</source>
        <translation>%1を削除...</translation>
    </message>
    <message>
        <source>Error Occurred</source>
        <translation>エラーが発生しました</translation>
    </message>
    <message>
        <source>Failed to copy the holidays.
%1</source>
        <translation>祝日をコピーできませんでした。
%1</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>The holidays have been successfully copied.
</source>
        <translation>祝日をコピーしました。
</translation>
    </message>
    <message>
        <source>Number of source data: %1
</source>
        <translation>コピー元のデータ数: %1
</translation>
    </message>
    <message>
        <source>Number of copied data: %1</source>
        <translation>コピーしたデータ数: %1</translation>
    </message>
    <message>
        <source>Confirm Deletion</source>
        <translation>削除の確認</translation>
    </message>
    <message>
        <source>The selected %1 will be deleted.
This action cannot be undone.

Are you sure you want to proceed with the deletion?
 
 </source>
        <translation>選択した%1を削除します。
この操作は元に戻せません。

削除してもよろしいですか？
 
 </translation>
    </message>
    <message>
        <source>holiday</source>
        <translation>祝日</translation>
    </message>
    <message>
        <source>holidays</source>
        <translation>祝日</translation>
    </message>
    <message>
        <source>Add Country/Region</source>
        <translation>国・地域の追加</translation>
    </message>
    <message>
        <source>The selected contry/region has alrady been used.</source>
        <translation>選択した国・地域はすでに使われています。</translation>
    </message>
    <message>
        <source>Add Language</source>
        <translation>言語の追加</translation>
    </message>
    <message>
        <source>The selected language has alrady been used.</source>
        <translation>選択した言語はすでに使われています。</translation>
    </message>
    <message>
        <source>The &quot;%1&quot; will be deleted from the list of countries/regions.
This action cannot be undone.

Are you sure you want to proceed with the deletion?
 
 </source>
        <translation>「%1」を国・地域の一覧から削除します。
この操作は元に戻せません。

削除してもよろしいですか？
 
 </translation>
    </message>
    <message>
        <source>The &quot;%1&quot; will be deleted from the list of languages.
This action cannot be undone.

Are you sure you want to proceed with the deletion?
 
 </source>
        <translation>「%1」を言語の一覧から削除します。
この操作は元に戻せません。

削除してもよろしいですか？
 
 </translation>
    </message>
    <message>
        <source>Copying...</source>
        <translation>コピーしています...</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
</context>
<context>
    <name>KxExecutableInfo</name>
    <message>
        <source>Shutdown</source>
        <translation>システム終了</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>再起動</translation>
    </message>
    <message>
        <source>Sleep</source>
        <translation>スリープ</translation>
    </message>
    <message>
        <source>Custom Trigger</source>
        <translation>カスタムトリガー</translation>
    </message>
    <message>
        <source>Undefined</source>
        <translation>未定義</translation>
    </message>
    <message>
        <source>Runs systemctl poweroff. systemd lets the user of the active desktop session do this without a password; in other sessions it may ask for one or refuse.</source>
        <translation>systemctl poweroff を実行します。systemd は、操作中のデスクトップセッションのユーザーにはパスワードなしでこれを許可します。それ以外のセッションでは、パスワードを求められるか拒否されることがあります。</translation>
    </message>
    <message>
        <source>Runs systemctl reboot. systemd lets the user of the active desktop session do this without a password; in other sessions it may ask for one or refuse.</source>
        <translation>systemctl reboot を実行します。systemd は、操作中のデスクトップセッションのユーザーにはパスワードなしでこれを許可します。それ以外のセッションでは、パスワードを求められるか拒否されることがあります。</translation>
    </message>
    <message>
        <source>Runs systemctl suspend. systemd lets the user of the active desktop session do this without a password; in other sessions it may ask for one or refuse.</source>
        <translation>systemctl suspend を実行します。systemd は、操作中のデスクトップセッションのユーザーにはパスワードなしでこれを許可します。それ以外のセッションでは、パスワードを求められるか拒否されることがあります。</translation>
    </message>
</context>
<context>
    <name>KxFindDialog</name>
    <message>
        <source>All Day Schedule</source>
        <translation>終日スケジュール</translation>
    </message>
    <message>
        <source>Timed Schedule</source>
        <translation>時間指定スケジュール</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>トリガー</translation>
    </message>
    <message>
        <source>String</source>
        <translation>文字列</translation>
    </message>
    <message>
        <source>Search using text or pattern</source>
        <translation>テキストまたはパターンで検索</translation>
    </message>
    <message>
        <source>Search in Name</source>
        <translation>名前を検索</translation>
    </message>
    <message>
        <source>Search in Data Folder</source>
        <translation>データフォルダを検索</translation>
    </message>
    <message>
        <source>Search for Empty String</source>
        <translation>空の文字列を検索</translation>
    </message>
    <message>
        <source>Case Sensitive</source>
        <translation>大文字と小文字を区別</translation>
    </message>
    <message>
        <source>Use Regular Expression</source>
        <translation>正規表現を使用</translation>
    </message>
    <message>
        <source>Find Previous</source>
        <translation>前を検索</translation>
    </message>
    <message>
        <source>Find Previous (%1)</source>
        <translation>前を検索 (%1)</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>次を検索</translation>
    </message>
    <message>
        <source>Find Next (%1)</source>
        <translation>次を検索 (%1)</translation>
    </message>
</context>
<context>
    <name>KxHoliday::AbstractImportHolidays</name>
    <message>
        <source>Unable to open the temporary file.</source>
        <translation>一時ファイルを開けません。</translation>
    </message>
    <message>
        <source>The downloaded file is too large.</source>
        <translation>ダウンロードしたファイルが大きすぎます。</translation>
    </message>
    <message>
        <source>Unable to write the downloaded file.</source>
        <translation>ダウンロードしたファイルを書き込めません。</translation>
    </message>
    <message>
        <source>Network error occurred. (code: %1)</source>
        <translation>ネットワークエラーが発生しました。（コード: %1）</translation>
    </message>
    <message>
        <source>The server did not respond in time.</source>
        <translation>サーバーが時間内に応答しませんでした。</translation>
    </message>
    <message>
        <source>SSL error occurred.</source>
        <translation>SSL エラーが発生しました。</translation>
    </message>
    <message>
        <source>Unable to open the downloaded file.</source>
        <translation>ダウンロードしたファイルを開けません。</translation>
    </message>
    <message>
        <source>Unable to open the specified data file.</source>
        <translation>指定されたデータファイルを開けません。</translation>
    </message>
    <message>
        <source>The specified data file is empty.</source>
        <translation>指定されたデータファイルは空です。</translation>
    </message>
    <message>
        <source>The downloaded file is empty.</source>
        <translation>ダウンロードしたファイルは空です。</translation>
    </message>
    <message>
        <source>The specified data file is too large.</source>
        <translation>指定されたデータファイルが大きすぎます。</translation>
    </message>
    <message>
        <source>The specified data file contains no holidays.</source>
        <translation>指定されたデータファイルには祝日が含まれていません。</translation>
    </message>
    <message>
        <source>The downloaded file contains no holidays.</source>
        <translation>ダウンロードしたファイルには祝日が含まれていません。</translation>
    </message>
    <message>
        <source>Unable to store the holidays. %1</source>
        <translation>祝日を保存できません。%1</translation>
    </message>
    <message>
        <source>No country/region to import the holidays into is chosen, or it is not supported.</source>
        <translation>祝日の読み込み先の国・地域が選択されていないか、対応していません。</translation>
    </message>
    <message>
        <source>No language to import the holidays into is chosen, or it is not supported.</source>
        <translation>祝日の読み込み先の言語が選択されていないか、対応していません。</translation>
    </message>
</context>
<context>
    <name>KxHoliday::Config</name>
    <message>
        <source>Holidays follow the region of the system locale (LANG / LC_ALL). The current system locale has no region, so no holidays apply to schedules.</source>
        <translation>祝日はシステムロケール（LANG / LC_ALL）の地域に従います。現在のシステムロケールには地域がないため、スケジュールに祝日は適用されません。</translation>
    </message>
</context>
<context>
    <name>KxHoliday::CountryListModel</name>
    <message>
        <source>This country/region is not supported. (code: %1)</source>
        <translation>この国・地域には対応していません。（コード: %1）</translation>
    </message>
    <message>
        <source>An error occurred while initializing the database. %1</source>
        <translation>データベースの初期化中にエラーが発生しました。%1</translation>
    </message>
    <message>
        <source>An error occurred while creating the database. %1</source>
        <translation>データベースの作成中にエラーが発生しました。%1</translation>
    </message>
    <message>
        <source>This language is not supported. (code: %1)</source>
        <translation>この言語には対応していません。（コード: %1）</translation>
    </message>
    <message>
        <source>An error occurred while creating the holiday table for the specified language. %1</source>
        <translation>指定された言語の祝日テーブルの作成中にエラーが発生しました。%1</translation>
    </message>
    <message>
        <source>Unable to set the selected language as default. %1</source>
        <translation>選択した言語をデフォルトに設定できません。%1</translation>
    </message>
    <message>
        <source>Unable to delete the language. %1</source>
        <translation>言語を削除できません。%1</translation>
    </message>
    <message>
        <source>The specified code &quot;%1&quot; is not supported.</source>
        <translation>指定されたコード「%1」には対応していません。</translation>
    </message>
    <message>
        <source>Unable to delete the country/region file.</source>
        <translation>国・地域のファイルを削除できません。</translation>
    </message>
</context>
<context>
    <name>KxHoliday::Database</name>
    <message>
        <source>Unable to create the directory for data.</source>
        <translation>データ用のフォルダを作成できません。</translation>
    </message>
    <message>
        <source>Unable to open the holiday database. (File Path: %1)</source>
        <translation>祝日データベースを開けません。（ファイルパス: %1）</translation>
    </message>
    <message>
        <source>Unable to read the holiday database. (File Path: %1) %2</source>
        <translation>祝日データベースを読み取れません。（ファイルパス: %1）%2</translation>
    </message>
    <message>
        <source>The file is not a holiday file. (File Path: %1)</source>
        <translation>このファイルは祝日ファイルではありません。（ファイルパス: %1）</translation>
    </message>
    <message>
        <source>The internal error occurred. &apos;%1&apos; table is not defined.</source>
        <translation>内部エラーが発生しました。テーブル「%1」は定義されていません。</translation>
    </message>
    <message>
        <source>The table creation error occurred on &apos;%1&apos; table. %2</source>
        <translation>テーブル「%1」の作成中にエラーが発生しました。%2</translation>
    </message>
    <message>
        <source>An error occurred while setting the default value. %1</source>
        <translation>デフォルト値の設定中にエラーが発生しました。%1</translation>
    </message>
    <message>
        <source>An error occurred while creating the index for &apos;%1&apos; table. %2</source>
        <translation>テーブル「%1」のインデックスの作成中にエラーが発生しました。%2</translation>
    </message>
    <message>
        <source>Table &apos;%1&apos; is not defined.</source>
        <translation>テーブル「%1」は定義されていません。</translation>
    </message>
    <message>
        <source>Unable to retrieve the table schema for &apos;%1&apos;. %2</source>
        <translation>テーブル「%1」のスキーマを取得できません。%2</translation>
    </message>
    <message>
        <source>Unable to rebuild the &apos;%1&apos; table. %2</source>
        <translation>テーブル「%1」を再構築できません。%2</translation>
    </message>
    <message>
        <source>Failed to copy the %1 table. %2</source>
        <translation>テーブル %1 のコピーに失敗しました。%2</translation>
    </message>
    <message>
        <source>Failed to delete &apos;%1&apos; table. %2</source>
        <translation>テーブル「%1」の削除に失敗しました。%2</translation>
    </message>
    <message>
        <source>Failed to rename &apos;%1&apos; table. %2</source>
        <translation>テーブル「%1」の名前の変更に失敗しました。%2</translation>
    </message>
    <message>
        <source>Failed to execute query for &apos;%1&apos; table. %2</source>
        <translation>テーブル「%1」へのクエリの実行に失敗しました。%2</translation>
    </message>
    <message>
        <source>An error occurred while reading the &apos;%1&apos; table. %2</source>
        <translation>テーブル「%1」の読み取り中にエラーが発生しました。%2</translation>
    </message>
    <message>
        <source>An error occurred while reading the &apos;sqlite_master&apos; table. %1</source>
        <translation>テーブル「sqlite_master」の読み取り中にエラーが発生しました。%1</translation>
    </message>
    <message>
        <source>The holiday file lists an invalid table name &quot;%1&quot;.</source>
        <translation>祝日ファイルに無効なテーブル名「%1」が含まれています。</translation>
    </message>
    <message>
        <source>Failed to delete the row from &quot;%1&quot; table. %2</source>
        <translation>テーブル「%1」からの行の削除に失敗しました。%2</translation>
    </message>
    <message>
        <source>Failed to delete the table &quot;%1&quot;. %2</source>
        <translation>テーブル「%1」の削除に失敗しました。%2</translation>
    </message>
    <message>
        <source>The source holidays table does not exist.</source>
        <translation>コピー元の祝日テーブルが存在しません。</translation>
    </message>
    <message>
        <source>The destination holidays table does not exist.</source>
        <translation>コピー先の祝日テーブルが存在しません。</translation>
    </message>
    <message>
        <source>Unable to copy the holiday of %1. %2</source>
        <translation>%1 の祝日をコピーできません。%2</translation>
    </message>
    <message>
        <source>The holiday file is in use by another task. (File Path: %1)</source>
        <translation>祝日ファイルは別の処理で使用中です。（ファイルパス: %1）</translation>
    </message>
</context>
<context>
    <name>KxHoliday::HolidayImporter</name>
    <message>
        <source>The locale &quot;%1&quot; is not supported for holiday import from the web at this time.</source>
        <translation>ロケール「%1」は、現在インターネットからの祝日の読み込みに対応していません。</translation>
    </message>
</context>
<context>
    <name>KxHoliday::HolidayListModel</name>
    <message>
        <source>The specified date is not valid.</source>
        <translation>指定された日付が正しくありません。</translation>
    </message>
    <message>
        <source>Unable to open the holiday file.</source>
        <translation>祝日ファイルを開けません。</translation>
    </message>
    <message>
        <source>Unable to add new holiday. %1</source>
        <translation>新しい祝日を追加できません。%1</translation>
    </message>
    <message>
        <source>Unable to change the name of the holiday. %1</source>
        <translation>祝日の名前を変更できません。%1</translation>
    </message>
    <message>
        <source>The holiday on %1 no longer exists.</source>
        <translation>%1の祝日はもうありません。</translation>
    </message>
</context>
<context>
    <name>KxHoliday::ImportHolidaysFromFile</name>
    <message>
        <source>The specified file path is empty.</source>
        <translation>ファイルパスが指定されていません。</translation>
    </message>
    <message>
        <source>The file you specified does not exist.</source>
        <translation>指定されたファイルは存在しません。</translation>
    </message>
    <message>
        <source>Unable to open the file.</source>
        <translation>ファイルを開けません。</translation>
    </message>
    <message>
        <source>Unable to detect the file format.</source>
        <translation>ファイルの形式を判別できません。</translation>
    </message>
</context>
<context>
    <name>KxHoliday::LocaleListModel</name>
    <message>
        <source>Default</source>
        <translation>デフォルト</translation>
    </message>
    <message>
        <source>Afghanistan</source>
        <translation>アフガニスタン</translation>
    </message>
    <message>
        <source>Aland Islands</source>
        <translation>オーランド諸島</translation>
    </message>
    <message>
        <source>Albania</source>
        <translation>アルバニア</translation>
    </message>
    <message>
        <source>Algeria</source>
        <translation>アルジェリア</translation>
    </message>
    <message>
        <source>American Samoa</source>
        <translation>米領サモア</translation>
    </message>
    <message>
        <source>Andorra</source>
        <translation>アンドラ</translation>
    </message>
    <message>
        <source>Angola</source>
        <translation>アンゴラ</translation>
    </message>
    <message>
        <source>Anguilla</source>
        <translation>アンギラ</translation>
    </message>
    <message>
        <source>Antigua &amp; Barbuda</source>
        <translation>アンティグア・バーブーダ</translation>
    </message>
    <message>
        <source>Argentina</source>
        <translation>アルゼンチン</translation>
    </message>
    <message>
        <source>Armenia</source>
        <translation>アルメニア</translation>
    </message>
    <message>
        <source>Aruba</source>
        <translation>アルバ</translation>
    </message>
    <message>
        <source>Australia</source>
        <translation>オーストラリア</translation>
    </message>
    <message>
        <source>Austria</source>
        <translation>オーストリア</translation>
    </message>
    <message>
        <source>Azerbaijan</source>
        <translation>アゼルバイジャン</translation>
    </message>
    <message>
        <source>Bahamas</source>
        <translation>バハマ</translation>
    </message>
    <message>
        <source>Bahrain</source>
        <translation>バーレーン</translation>
    </message>
    <message>
        <source>Bangladesh</source>
        <translation>バングラデシュ</translation>
    </message>
    <message>
        <source>Barbados</source>
        <translation>バルバドス</translation>
    </message>
    <message>
        <source>Belarus</source>
        <translation>ベラルーシ</translation>
    </message>
    <message>
        <source>Belgium</source>
        <translation>ベルギー</translation>
    </message>
    <message>
        <source>Belize</source>
        <translation>ベリーズ</translation>
    </message>
    <message>
        <source>Benin</source>
        <translation>ベナン</translation>
    </message>
    <message>
        <source>Bermuda</source>
        <translation>バミューダ</translation>
    </message>
    <message>
        <source>Bhutan</source>
        <translation>ブータン</translation>
    </message>
    <message>
        <source>Bolivia</source>
        <translation>ボリビア</translation>
    </message>
    <message>
        <source>Bosnia &amp; Herzegovina</source>
        <translation>ボスニア・ヘルツェゴビナ</translation>
    </message>
    <message>
        <source>Botswana</source>
        <translation>ボツワナ</translation>
    </message>
    <message>
        <source>Brazil</source>
        <translation>ブラジル</translation>
    </message>
    <message>
        <source>British Indian Ocean Territory</source>
        <translation>英領インド洋地域</translation>
    </message>
    <message>
        <source>British Virgin Islands</source>
        <translation>英領ヴァージン諸島</translation>
    </message>
    <message>
        <source>Brunei</source>
        <translation>ブルネイ</translation>
    </message>
    <message>
        <source>Bulgaria</source>
        <translation>ブルガリア</translation>
    </message>
    <message>
        <source>Burkina Faso</source>
        <translation>ブルキナファソ</translation>
    </message>
    <message>
        <source>Burundi</source>
        <translation>ブルンジ</translation>
    </message>
    <message>
        <source>Cambodia</source>
        <translation>カンボジア</translation>
    </message>
    <message>
        <source>Cameroon</source>
        <translation>カメルーン</translation>
    </message>
    <message>
        <source>Canada</source>
        <translation>カナダ</translation>
    </message>
    <message>
        <source>Canary Islands</source>
        <translation>カナリア諸島</translation>
    </message>
    <message>
        <source>Cape Verde</source>
        <translation>カーボベルデ</translation>
    </message>
    <message>
        <source>Caribbean Netherlands</source>
        <translation>オランダ領カリブ</translation>
    </message>
    <message>
        <source>Cayman Islands</source>
        <translation>ケイマン諸島</translation>
    </message>
    <message>
        <source>Central African Republic</source>
        <translation>中央アフリカ共和国</translation>
    </message>
    <message>
        <source>Ceuta &amp; Melilla</source>
        <translation>セウタ・メリリャ</translation>
    </message>
    <message>
        <source>Chad</source>
        <translation>チャド</translation>
    </message>
    <message>
        <source>Chile</source>
        <translation>チリ</translation>
    </message>
    <message>
        <source>China</source>
        <translation>中国</translation>
    </message>
    <message>
        <source>Christmas Island</source>
        <translation>クリスマス島</translation>
    </message>
    <message>
        <source>Cocos (Keeling) Islands</source>
        <translation>ココス(キーリング)諸島</translation>
    </message>
    <message>
        <source>Colombia</source>
        <translation>コロンビア</translation>
    </message>
    <message>
        <source>Comoros</source>
        <translation>コモロ</translation>
    </message>
    <message>
        <source>Congo - Brazzaville</source>
        <translation>コンゴ共和国(ブラザビル)</translation>
    </message>
    <message>
        <source>Congo - Kinshasa</source>
        <translation>コンゴ民主共和国(キンシャサ)</translation>
    </message>
    <message>
        <source>Cook Islands</source>
        <translation>クック諸島</translation>
    </message>
    <message>
        <source>Costa Rica</source>
        <translation>コスタリカ</translation>
    </message>
    <message>
        <source>Croatia</source>
        <translation>クロアチア</translation>
    </message>
    <message>
        <source>Cuba</source>
        <translation>キューバ</translation>
    </message>
    <message>
        <source>Curacao</source>
        <translation>キュラソー</translation>
    </message>
    <message>
        <source>Cyprus</source>
        <translation>キプロス</translation>
    </message>
    <message>
        <source>Czechia</source>
        <translation>チェコ</translation>
    </message>
    <message>
        <source>Denmark</source>
        <translation>デンマーク</translation>
    </message>
    <message>
        <source>Diego Garcia</source>
        <translation>ディエゴガルシア島</translation>
    </message>
    <message>
        <source>Djibouti</source>
        <translation>ジブチ</translation>
    </message>
    <message>
        <source>Dominica</source>
        <translation>ドミニカ国</translation>
    </message>
    <message>
        <source>Dominican Republic</source>
        <translation>ドミニカ共和国</translation>
    </message>
    <message>
        <source>Ecuador</source>
        <translation>エクアドル</translation>
    </message>
    <message>
        <source>Egypt</source>
        <translation>エジプト</translation>
    </message>
    <message>
        <source>El Salvador</source>
        <translation>エルサルバドル</translation>
    </message>
    <message>
        <source>Equatorial Guinea</source>
        <translation>赤道ギニア</translation>
    </message>
    <message>
        <source>Eritrea</source>
        <translation>エリトリア</translation>
    </message>
    <message>
        <source>Estonia</source>
        <translation>エストニア</translation>
    </message>
    <message>
        <source>Eswatini</source>
        <translation>エスワティニ</translation>
    </message>
    <message>
        <source>Ethiopia</source>
        <translation>エチオピア</translation>
    </message>
    <message>
        <source>Europe</source>
        <translation>ヨーロッパ</translation>
    </message>
    <message>
        <source>Falkland Islands</source>
        <translation>フォークランド諸島</translation>
    </message>
    <message>
        <source>Faroe Islands</source>
        <translation>フェロー諸島</translation>
    </message>
    <message>
        <source>Fiji</source>
        <translation>フィジー</translation>
    </message>
    <message>
        <source>Finland</source>
        <translation>フィンランド</translation>
    </message>
    <message>
        <source>France</source>
        <translation>フランス</translation>
    </message>
    <message>
        <source>French Guiana</source>
        <translation>仏領ギアナ</translation>
    </message>
    <message>
        <source>French Polynesia</source>
        <translation>仏領ポリネシア</translation>
    </message>
    <message>
        <source>Gabon</source>
        <translation>ガボン</translation>
    </message>
    <message>
        <source>Gambia</source>
        <translation>ガンビア</translation>
    </message>
    <message>
        <source>Georgia</source>
        <translation>ジョージア</translation>
    </message>
    <message>
        <source>Germany</source>
        <translation>ドイツ</translation>
    </message>
    <message>
        <source>Ghana</source>
        <translation>ガーナ</translation>
    </message>
    <message>
        <source>Gibraltar</source>
        <translation>ジブラルタル</translation>
    </message>
    <message>
        <source>Greece</source>
        <translation>ギリシャ</translation>
    </message>
    <message>
        <source>Greenland</source>
        <translation>グリーンランド</translation>
    </message>
    <message>
        <source>Grenada</source>
        <translation>グレナダ</translation>
    </message>
    <message>
        <source>Guadeloupe</source>
        <translation>グアドループ</translation>
    </message>
    <message>
        <source>Guam</source>
        <translation>グアム</translation>
    </message>
    <message>
        <source>Guatemala</source>
        <translation>グアテマラ</translation>
    </message>
    <message>
        <source>Guernsey</source>
        <translation>ガーンジー</translation>
    </message>
    <message>
        <source>Guinea-Bissau</source>
        <translation>ギニアビサウ</translation>
    </message>
    <message>
        <source>Guinea</source>
        <translation>ギニア</translation>
    </message>
    <message>
        <source>Guyana</source>
        <translation>ガイアナ</translation>
    </message>
    <message>
        <source>Haiti</source>
        <translation>ハイチ</translation>
    </message>
    <message>
        <source>Honduras</source>
        <translation>ホンジュラス</translation>
    </message>
    <message>
        <source>Hong Kong SAR China</source>
        <translation>中華人民共和国香港特別行政区</translation>
    </message>
    <message>
        <source>Hungary</source>
        <translation>ハンガリー</translation>
    </message>
    <message>
        <source>Iceland</source>
        <translation>アイスランド</translation>
    </message>
    <message>
        <source>India</source>
        <translation>インド</translation>
    </message>
    <message>
        <source>Indonesia</source>
        <translation>インドネシア</translation>
    </message>
    <message>
        <source>Iran</source>
        <translation>イラン</translation>
    </message>
    <message>
        <source>Iraq</source>
        <translation>イラク</translation>
    </message>
    <message>
        <source>Ireland</source>
        <translation>アイルランド</translation>
    </message>
    <message>
        <source>Isle of Man</source>
        <translation>マン島</translation>
    </message>
    <message>
        <source>Israel</source>
        <translation>イスラエル</translation>
    </message>
    <message>
        <source>Italy</source>
        <translation>イタリア</translation>
    </message>
    <message>
        <source>Cote d’Ivoire</source>
        <translation>コートジボワール</translation>
    </message>
    <message>
        <source>Jamaica</source>
        <translation>ジャマイカ</translation>
    </message>
    <message>
        <source>Japan</source>
        <translation>日本</translation>
    </message>
    <message>
        <source>Jersey</source>
        <translation>ジャージー</translation>
    </message>
    <message>
        <source>Jordan</source>
        <translation>ヨルダン</translation>
    </message>
    <message>
        <source>Kazakhstan</source>
        <translation>カザフスタン</translation>
    </message>
    <message>
        <source>Kenya</source>
        <translation>ケニア</translation>
    </message>
    <message>
        <source>Kiribati</source>
        <translation>キリバス</translation>
    </message>
    <message>
        <source>Kosovo</source>
        <translation>コソボ</translation>
    </message>
    <message>
        <source>Kuwait</source>
        <translation>クウェート</translation>
    </message>
    <message>
        <source>Kyrgyzstan</source>
        <translation>キルギス</translation>
    </message>
    <message>
        <source>Laos</source>
        <translation>ラオス</translation>
    </message>
    <message>
        <source>Latin America</source>
        <translation>ラテンアメリカ</translation>
    </message>
    <message>
        <source>Latvia</source>
        <translation>ラトビア</translation>
    </message>
    <message>
        <source>Lebanon</source>
        <translation>レバノン</translation>
    </message>
    <message>
        <source>Lesotho</source>
        <translation>レソト</translation>
    </message>
    <message>
        <source>Liberia</source>
        <translation>リベリア</translation>
    </message>
    <message>
        <source>Libya</source>
        <translation>リビア</translation>
    </message>
    <message>
        <source>Liechtenstein</source>
        <translation>リヒテンシュタイン</translation>
    </message>
    <message>
        <source>Lithuania</source>
        <translation>リトアニア</translation>
    </message>
    <message>
        <source>Luxembourg</source>
        <translation>ルクセンブルク</translation>
    </message>
    <message>
        <source>Macao SAR China</source>
        <translation>中華人民共和国マカオ特別行政区</translation>
    </message>
    <message>
        <source>North Macedonia</source>
        <translation>北マケドニア</translation>
    </message>
    <message>
        <source>Madagascar</source>
        <translation>マダガスカル</translation>
    </message>
    <message>
        <source>Malawi</source>
        <translation>マラウイ</translation>
    </message>
    <message>
        <source>Malaysia</source>
        <translation>マレーシア</translation>
    </message>
    <message>
        <source>Maldives</source>
        <translation>モルディブ</translation>
    </message>
    <message>
        <source>Mali</source>
        <translation>マリ</translation>
    </message>
    <message>
        <source>Malta</source>
        <translation>マルタ</translation>
    </message>
    <message>
        <source>Marshall Islands</source>
        <translation>マーシャル諸島</translation>
    </message>
    <message>
        <source>Martinique</source>
        <translation>マルティニーク</translation>
    </message>
    <message>
        <source>Mauritania</source>
        <translation>モーリタニア</translation>
    </message>
    <message>
        <source>Mauritius</source>
        <translation>モーリシャス</translation>
    </message>
    <message>
        <source>Mayotte</source>
        <translation>マヨット</translation>
    </message>
    <message>
        <source>Mexico</source>
        <translation>メキシコ</translation>
    </message>
    <message>
        <source>Micronesia</source>
        <translation>ミクロネシア連邦</translation>
    </message>
    <message>
        <source>Moldova</source>
        <translation>モルドバ</translation>
    </message>
    <message>
        <source>Monaco</source>
        <translation>モナコ</translation>
    </message>
    <message>
        <source>Mongolia</source>
        <translation>モンゴル</translation>
    </message>
    <message>
        <source>Montenegro</source>
        <translation>モンテネグロ</translation>
    </message>
    <message>
        <source>Montserrat</source>
        <translation>モントセラト</translation>
    </message>
    <message>
        <source>Morocco</source>
        <translation>モロッコ</translation>
    </message>
    <message>
        <source>Mozambique</source>
        <translation>モザンビーク</translation>
    </message>
    <message>
        <source>Myanmar (Burma)</source>
        <translation>ミャンマー (ビルマ)</translation>
    </message>
    <message>
        <source>Namibia</source>
        <translation>ナミビア</translation>
    </message>
    <message>
        <source>Nauru</source>
        <translation>ナウル</translation>
    </message>
    <message>
        <source>Nepal</source>
        <translation>ネパール</translation>
    </message>
    <message>
        <source>Netherlands</source>
        <translation>オランダ</translation>
    </message>
    <message>
        <source>New Caledonia</source>
        <translation>ニューカレドニア</translation>
    </message>
    <message>
        <source>New Zealand</source>
        <translation>ニュージーランド</translation>
    </message>
    <message>
        <source>Nicaragua</source>
        <translation>ニカラグア</translation>
    </message>
    <message>
        <source>Nigeria</source>
        <translation>ナイジェリア</translation>
    </message>
    <message>
        <source>Niger</source>
        <translation>ニジェール</translation>
    </message>
    <message>
        <source>Niue</source>
        <translation>ニウエ</translation>
    </message>
    <message>
        <source>Norfolk Island</source>
        <translation>ノーフォーク島</translation>
    </message>
    <message>
        <source>Northern Mariana Islands</source>
        <translation>北マリアナ諸島</translation>
    </message>
    <message>
        <source>North Korea</source>
        <translation>北朝鮮</translation>
    </message>
    <message>
        <source>Norway</source>
        <translation>ノルウェー</translation>
    </message>
    <message>
        <source>Oman</source>
        <translation>オマーン</translation>
    </message>
    <message>
        <source>Pakistan</source>
        <translation>パキスタン</translation>
    </message>
    <message>
        <source>Palau</source>
        <translation>パラオ</translation>
    </message>
    <message>
        <source>Palestinian Territories</source>
        <translation>パレスチナ自治区</translation>
    </message>
    <message>
        <source>Panama</source>
        <translation>パナマ</translation>
    </message>
    <message>
        <source>Papua New Guinea</source>
        <translation>パプアニューギニア</translation>
    </message>
    <message>
        <source>Paraguay</source>
        <translation>パラグアイ</translation>
    </message>
    <message>
        <source>Peru</source>
        <translation>ペルー</translation>
    </message>
    <message>
        <source>Philippines</source>
        <translation>フィリピン</translation>
    </message>
    <message>
        <source>Pitcairn Islands</source>
        <translation>ピトケアン諸島</translation>
    </message>
    <message>
        <source>Poland</source>
        <translation>ポーランド</translation>
    </message>
    <message>
        <source>Portugal</source>
        <translation>ポルトガル</translation>
    </message>
    <message>
        <source>Puerto Rico</source>
        <translation>プエルトリコ</translation>
    </message>
    <message>
        <source>Qatar</source>
        <translation>カタール</translation>
    </message>
    <message>
        <source>Reunion</source>
        <translation>レユニオン</translation>
    </message>
    <message>
        <source>Romania</source>
        <translation>ルーマニア</translation>
    </message>
    <message>
        <source>Russia</source>
        <translation>ロシア</translation>
    </message>
    <message>
        <source>Rwanda</source>
        <translation>ルワンダ</translation>
    </message>
    <message>
        <source>St. Barthelemy</source>
        <translation>サン・バルテルミー</translation>
    </message>
    <message>
        <source>St. Helena</source>
        <translation>セントヘレナ</translation>
    </message>
    <message>
        <source>St. Kitts &amp; Nevis</source>
        <translation>セントクリストファー・ネーヴィス</translation>
    </message>
    <message>
        <source>St. Lucia</source>
        <translation>セントルシア</translation>
    </message>
    <message>
        <source>St. Martin</source>
        <translation>サン・マルタン</translation>
    </message>
    <message>
        <source>St. Pierre &amp; Miquelon</source>
        <translation>サンピエール島・ミクロン島</translation>
    </message>
    <message>
        <source>St. Vincent &amp; Grenadines</source>
        <translation>セントビンセント及びグレナディーン諸島</translation>
    </message>
    <message>
        <source>Samoa</source>
        <translation>サモア</translation>
    </message>
    <message>
        <source>San Marino</source>
        <translation>サンマリノ</translation>
    </message>
    <message>
        <source>Sao Tome &amp; Principe</source>
        <translation>サントメ・プリンシペ</translation>
    </message>
    <message>
        <source>Saudi Arabia</source>
        <translation>サウジアラビア</translation>
    </message>
    <message>
        <source>Senegal</source>
        <translation>セネガル</translation>
    </message>
    <message>
        <source>Serbia</source>
        <translation>セルビア</translation>
    </message>
    <message>
        <source>Seychelles</source>
        <translation>セーシェル</translation>
    </message>
    <message>
        <source>Sierra Leone</source>
        <translation>シエラレオネ</translation>
    </message>
    <message>
        <source>Singapore</source>
        <translation>シンガポール</translation>
    </message>
    <message>
        <source>Sint Maarten</source>
        <translation>シント・マールテン</translation>
    </message>
    <message>
        <source>Slovakia</source>
        <translation>スロバキア</translation>
    </message>
    <message>
        <source>Slovenia</source>
        <translation>スロベニア</translation>
    </message>
    <message>
        <source>Solomon Islands</source>
        <translation>ソロモン諸島</translation>
    </message>
    <message>
        <source>Somalia</source>
        <translation>ソマリア</translation>
    </message>
    <message>
        <source>South Africa</source>
        <translation>南アフリカ</translation>
    </message>
    <message>
        <source>South Korea</source>
        <translation>韓国</translation>
    </message>
    <message>
        <source>South Sudan</source>
        <translation>南スーダン</translation>
    </message>
    <message>
        <source>Spain</source>
        <translation>スペイン</translation>
    </message>
    <message>
        <source>Sri Lanka</source>
        <translation>スリランカ</translation>
    </message>
    <message>
        <source>Sudan</source>
        <translation>スーダン</translation>
    </message>
    <message>
        <source>Suriname</source>
        <translation>スリナム</translation>
    </message>
    <message>
        <source>Svalbard &amp; Jan Mayen</source>
        <translation>スバールバル諸島・ヤンマイエン島</translation>
    </message>
    <message>
        <source>Sweden</source>
        <translation>スウェーデン</translation>
    </message>
    <message>
        <source>Switzerland</source>
        <translation>スイス</translation>
    </message>
    <message>
        <source>Syria</source>
        <translation>シリア</translation>
    </message>
    <message>
        <source>Taiwan</source>
        <translation>台湾</translation>
    </message>
    <message>
        <source>Tajikistan</source>
        <translation>タジキスタン</translation>
    </message>
    <message>
        <source>Tanzania</source>
        <translation>タンザニア</translation>
    </message>
    <message>
        <source>Thailand</source>
        <translation>タイ</translation>
    </message>
    <message>
        <source>Timor-Leste</source>
        <translation>東ティモール</translation>
    </message>
    <message>
        <source>Togo</source>
        <translation>トーゴ</translation>
    </message>
    <message>
        <source>Tokelau</source>
        <translation>トケラウ</translation>
    </message>
    <message>
        <source>Tonga</source>
        <translation>トンガ</translation>
    </message>
    <message>
        <source>Trinidad &amp; Tobago</source>
        <translation>トリニダード・トバゴ</translation>
    </message>
    <message>
        <source>Tunisia</source>
        <translation>チュニジア</translation>
    </message>
    <message>
        <source>Turkiye</source>
        <translation>トルコ</translation>
    </message>
    <message>
        <source>Turkmenistan</source>
        <translation>トルクメニスタン</translation>
    </message>
    <message>
        <source>Turks &amp; Caicos Islands</source>
        <translation>タークス・カイコス諸島</translation>
    </message>
    <message>
        <source>Tuvalu</source>
        <translation>ツバル</translation>
    </message>
    <message>
        <source>Uganda</source>
        <translation>ウガンダ</translation>
    </message>
    <message>
        <source>Ukraine</source>
        <translation>ウクライナ</translation>
    </message>
    <message>
        <source>United Arab Emirates</source>
        <translation>アラブ首長国連邦</translation>
    </message>
    <message>
        <source>United Kingdom</source>
        <translation>イギリス</translation>
    </message>
    <message>
        <source>U.S. Outlying Islands</source>
        <translation>合衆国領有小離島</translation>
    </message>
    <message>
        <source>United States</source>
        <translation>アメリカ合衆国</translation>
    </message>
    <message>
        <source>U.S. Virgin Islands</source>
        <translation>米領ヴァージン諸島</translation>
    </message>
    <message>
        <source>Uruguay</source>
        <translation>ウルグアイ</translation>
    </message>
    <message>
        <source>Uzbekistan</source>
        <translation>ウズベキスタン</translation>
    </message>
    <message>
        <source>Vanuatu</source>
        <translation>バヌアツ</translation>
    </message>
    <message>
        <source>Vatican City</source>
        <translation>バチカン市国</translation>
    </message>
    <message>
        <source>Venezuela</source>
        <translation>ベネズエラ</translation>
    </message>
    <message>
        <source>Vietnam</source>
        <translation>ベトナム</translation>
    </message>
    <message>
        <source>Wallis &amp; Futuna</source>
        <translation>ウォリス・フツナ</translation>
    </message>
    <message>
        <source>Western Sahara</source>
        <translation>西サハラ</translation>
    </message>
    <message>
        <source>world</source>
        <translation>世界</translation>
    </message>
    <message>
        <source>Yemen</source>
        <translation>イエメン</translation>
    </message>
    <message>
        <source>Zambia</source>
        <translation>ザンビア</translation>
    </message>
    <message>
        <source>Zimbabwe</source>
        <translation>ジンバブエ</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>Abkhazian</source>
        <translation>アブハズ語</translation>
    </message>
    <message>
        <source>Afar</source>
        <translation>アファル語</translation>
    </message>
    <message>
        <source>Afrikaans</source>
        <translation>アフリカーンス語</translation>
    </message>
    <message>
        <source>Aghem</source>
        <translation>アゲム語</translation>
    </message>
    <message>
        <source>Akan</source>
        <translation>アカン語</translation>
    </message>
    <message>
        <source>Akoose</source>
        <translation>アコース語</translation>
    </message>
    <message>
        <source>Albanian</source>
        <translation>アルバニア語</translation>
    </message>
    <message>
        <source>Amharic</source>
        <translation>アムハラ語</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>アラビア語</translation>
    </message>
    <message>
        <source>Aragonese</source>
        <translation>アラゴン語</translation>
    </message>
    <message>
        <source>Armenian</source>
        <translation>アルメニア語</translation>
    </message>
    <message>
        <source>Assamese</source>
        <translation>アッサム語</translation>
    </message>
    <message>
        <source>Asturian</source>
        <translation>アストゥリアス語</translation>
    </message>
    <message>
        <source>Asu</source>
        <translation>アス語</translation>
    </message>
    <message>
        <source>Atsam</source>
        <translation>チャワイ語</translation>
    </message>
    <message>
        <source>Azerbaijani</source>
        <translation>アゼルバイジャン語</translation>
    </message>
    <message>
        <source>Bafia</source>
        <translation>バフィア語</translation>
    </message>
    <message>
        <source>Bambara</source>
        <translation>バンバラ語</translation>
    </message>
    <message>
        <source>Bangla</source>
        <translation>ベンガル語</translation>
    </message>
    <message>
        <source>Basaa</source>
        <translation>バサ語</translation>
    </message>
    <message>
        <source>Bashkir</source>
        <translation>バシキール語</translation>
    </message>
    <message>
        <source>Basque</source>
        <translation>バスク語</translation>
    </message>
    <message>
        <source>Belarusian</source>
        <translation>ベラルーシ語</translation>
    </message>
    <message>
        <source>Bemba</source>
        <translation>ベンバ語</translation>
    </message>
    <message>
        <source>Bena</source>
        <translation>ベナ語</translation>
    </message>
    <message>
        <source>Bhojpuri</source>
        <translation>ボージュプリー語</translation>
    </message>
    <message>
        <source>Blin</source>
        <translation>ビリン語</translation>
    </message>
    <message>
        <source>Bodo</source>
        <translation>ボド語</translation>
    </message>
    <message>
        <source>Bosnian</source>
        <translation>ボスニア語</translation>
    </message>
    <message>
        <source>Breton</source>
        <translation>ブルトン語</translation>
    </message>
    <message>
        <source>Bulgarian</source>
        <translation>ブルガリア語</translation>
    </message>
    <message>
        <source>Burmese</source>
        <translation>ミャンマー語</translation>
    </message>
    <message>
        <source>Cantonese</source>
        <translation>広東語</translation>
    </message>
    <message>
        <source>Catalan</source>
        <translation>カタロニア語</translation>
    </message>
    <message>
        <source>Cebuano</source>
        <translation>セブアノ語</translation>
    </message>
    <message>
        <source>Central Atlas Tamazight</source>
        <translation>中央アトラス・タマジクト語</translation>
    </message>
    <message>
        <source>Central Kurdish</source>
        <translation>中央クルド語</translation>
    </message>
    <message>
        <source>Chakma</source>
        <translation>チャクマ語</translation>
    </message>
    <message>
        <source>Chechen</source>
        <translation>チェチェン語</translation>
    </message>
    <message>
        <source>Cherokee</source>
        <translation>チェロキー語</translation>
    </message>
    <message>
        <source>Chickasaw</source>
        <translation>チカソー語</translation>
    </message>
    <message>
        <source>Chiga</source>
        <translation>チガ語</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>中国語</translation>
    </message>
    <message>
        <source>Church Slavic</source>
        <translation>教会スラブ語</translation>
    </message>
    <message>
        <source>Chuvash</source>
        <translation>チュヴァシ語</translation>
    </message>
    <message>
        <source>Colognian</source>
        <translation>ケルン語</translation>
    </message>
    <message>
        <source>Cornish</source>
        <translation>コーンウォール語</translation>
    </message>
    <message>
        <source>Corsican</source>
        <translation>コルシカ語</translation>
    </message>
    <message>
        <source>Croatian</source>
        <translation>クロアチア語</translation>
    </message>
    <message>
        <source>Czech</source>
        <translation>チェコ語</translation>
    </message>
    <message>
        <source>Danish</source>
        <translation>デンマーク語</translation>
    </message>
    <message>
        <source>Divehi</source>
        <translation>ディベヒ語</translation>
    </message>
    <message>
        <source>Dogri</source>
        <translation>ドーグリー語</translation>
    </message>
    <message>
        <source>Duala</source>
        <translation>ドゥアラ語</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>オランダ語</translation>
    </message>
    <message>
        <source>Dzongkha</source>
        <translation>ゾンカ語</translation>
    </message>
    <message>
        <source>Embu</source>
        <translation>エンブ語</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英語</translation>
    </message>
    <message>
        <source>Erzya</source>
        <translation>エルジャ語</translation>
    </message>
    <message>
        <source>Esperanto</source>
        <translation>エスペラント語</translation>
    </message>
    <message>
        <source>Estonian</source>
        <translation>エストニア語</translation>
    </message>
    <message>
        <source>Ewe</source>
        <translation>エウェ語</translation>
    </message>
    <message>
        <source>Ewondo</source>
        <translation>エウォンド語</translation>
    </message>
    <message>
        <source>Faroese</source>
        <translation>フェロー語</translation>
    </message>
    <message>
        <source>Filipino</source>
        <translation>フィリピノ語</translation>
    </message>
    <message>
        <source>Finnish</source>
        <translation>フィンランド語</translation>
    </message>
    <message>
        <source>French</source>
        <translation>フランス語</translation>
    </message>
    <message>
        <source>Friulian</source>
        <translation>フリウリ語</translation>
    </message>
    <message>
        <source>Fula</source>
        <translation>フラ語</translation>
    </message>
    <message>
        <source>Scottish Gaelic</source>
        <translation>スコットランド・ゲール語</translation>
    </message>
    <message>
        <source>Ga</source>
        <translation>ガ語</translation>
    </message>
    <message>
        <source>Galician</source>
        <translation>ガリシア語</translation>
    </message>
    <message>
        <source>Ganda</source>
        <translation>ガンダ語</translation>
    </message>
    <message>
        <source>Geez</source>
        <translation>ゲエズ語</translation>
    </message>
    <message>
        <source>Georgian</source>
        <translation>ジョージア語</translation>
    </message>
    <message>
        <source>German</source>
        <translation>ドイツ語</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>ギリシャ語</translation>
    </message>
    <message>
        <source>Guarani</source>
        <translation>グアラニー語</translation>
    </message>
    <message>
        <source>Gujarati</source>
        <translation>グジャラート語</translation>
    </message>
    <message>
        <source>Gusii</source>
        <translation>グシイ語</translation>
    </message>
    <message>
        <source>Hausa</source>
        <translation>ハウサ語</translation>
    </message>
    <message>
        <source>Hawaiian</source>
        <translation>ハワイ語</translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation>ヘブライ語</translation>
    </message>
    <message>
        <source>Hindi</source>
        <translation>ヒンディー語</translation>
    </message>
    <message>
        <source>Hungarian</source>
        <translation>ハンガリー語</translation>
    </message>
    <message>
        <source>Icelandic</source>
        <translation>アイスランド語</translation>
    </message>
    <message>
        <source>Ido</source>
        <translation>イド語</translation>
    </message>
    <message>
        <source>Igbo</source>
        <translation>イボ語</translation>
    </message>
    <message>
        <source>Inari Sami</source>
        <translation>イナリ・サーミ語</translation>
    </message>
    <message>
        <source>Indonesian</source>
        <translation>インドネシア語</translation>
    </message>
    <message>
        <source>Interlingua</source>
        <translation>インターリングア</translation>
    </message>
    <message>
        <source>Interlingue</source>
        <translation>インターリング</translation>
    </message>
    <message>
        <source>Inuktitut</source>
        <translation>イヌクティトット語</translation>
    </message>
    <message>
        <source>Irish</source>
        <translation>アイルランド語</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>イタリア語</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>Javanese</source>
        <translation>ジャワ語</translation>
    </message>
    <message>
        <source>Jju</source>
        <translation>カジェ語</translation>
    </message>
    <message>
        <source>Jola-Fonyi</source>
        <translation>ジョラ＝フォニィ語</translation>
    </message>
    <message>
        <source>Kabuverdianu</source>
        <translation>カーボベルデ・クレオール語</translation>
    </message>
    <message>
        <source>Kabyle</source>
        <translation>カビル語</translation>
    </message>
    <message>
        <source>Kako</source>
        <translation>カコ語</translation>
    </message>
    <message>
        <source>Kalaallisut</source>
        <translation>グリーンランド語</translation>
    </message>
    <message>
        <source>Kalenjin</source>
        <translation>カレンジン語</translation>
    </message>
    <message>
        <source>Kamba</source>
        <translation>カンバ語</translation>
    </message>
    <message>
        <source>Kannada</source>
        <translation>カンナダ語</translation>
    </message>
    <message>
        <source>Kashmiri</source>
        <translation>カシミール語</translation>
    </message>
    <message>
        <source>Kazakh</source>
        <translation>カザフ語</translation>
    </message>
    <message>
        <source>Kenyang</source>
        <translation>ニャン語</translation>
    </message>
    <message>
        <source>Khmer</source>
        <translation>クメール語</translation>
    </message>
    <message>
        <source>K&apos;iche&apos;</source>
        <translation>キチェ語</translation>
    </message>
    <message>
        <source>Kikuyu</source>
        <translation>キクユ語</translation>
    </message>
    <message>
        <source>Kinyarwanda</source>
        <translation>キニアルワンダ語</translation>
    </message>
    <message>
        <source>Konkani</source>
        <translation>コンカニ語</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>韓国語</translation>
    </message>
    <message>
        <source>Koyraboro Senni</source>
        <translation>コイラボロ・センニ語</translation>
    </message>
    <message>
        <source>Koyra Chiini</source>
        <translation>コイラ・チーニ語</translation>
    </message>
    <message>
        <source>Kpelle</source>
        <translation>クペレ語</translation>
    </message>
    <message>
        <source>Kurdish</source>
        <translation>クルド語</translation>
    </message>
    <message>
        <source>Kwasio</source>
        <translation>クワシオ語</translation>
    </message>
    <message>
        <source>Kyrgyz</source>
        <translation>キルギス語</translation>
    </message>
    <message>
        <source>Lakota</source>
        <translation>ラコタ語</translation>
    </message>
    <message>
        <source>Langi</source>
        <translation>ランギ語</translation>
    </message>
    <message>
        <source>Lao</source>
        <translation>ラオ語</translation>
    </message>
    <message>
        <source>Latin</source>
        <translation>ラテン語</translation>
    </message>
    <message>
        <source>Latvian</source>
        <translation>ラトビア語</translation>
    </message>
    <message>
        <source>Lingala</source>
        <translation>リンガラ語</translation>
    </message>
    <message>
        <source>Lithuanian</source>
        <translation>リトアニア語</translation>
    </message>
    <message>
        <source>Lojban</source>
        <translation>ロジバン語</translation>
    </message>
    <message>
        <source>Lower Sorbian</source>
        <translation>低地ソルブ語</translation>
    </message>
    <message>
        <source>Low German</source>
        <translation>低地ドイツ語</translation>
    </message>
    <message>
        <source>Luba-Katanga</source>
        <translation>ルバ・カタンガ語</translation>
    </message>
    <message>
        <source>Lule Sami</source>
        <translation>ルレ・サーミ語</translation>
    </message>
    <message>
        <source>Luo</source>
        <translation>ルオ語</translation>
    </message>
    <message>
        <source>Luxembourgish</source>
        <translation>ルクセンブルク語</translation>
    </message>
    <message>
        <source>Luyia</source>
        <translation>ルヒヤ語</translation>
    </message>
    <message>
        <source>Macedonian</source>
        <translation>マケドニア語</translation>
    </message>
    <message>
        <source>Machame</source>
        <translation>マチャメ語</translation>
    </message>
    <message>
        <source>Maithili</source>
        <translation>マイティリー語</translation>
    </message>
    <message>
        <source>Makhuwa-Meetto</source>
        <translation>マクア・ミート語</translation>
    </message>
    <message>
        <source>Makonde</source>
        <translation>マコンデ語</translation>
    </message>
    <message>
        <source>Malagasy</source>
        <translation>マダガスカル語</translation>
    </message>
    <message>
        <source>Malayalam</source>
        <translation>マラヤーラム語</translation>
    </message>
    <message>
        <source>Malay</source>
        <translation>マレー語</translation>
    </message>
    <message>
        <source>Maltese</source>
        <translation>マルタ語</translation>
    </message>
    <message>
        <source>Manipuri</source>
        <translation>マニプリ語</translation>
    </message>
    <message>
        <source>Manx</source>
        <translation>マン島語</translation>
    </message>
    <message>
        <source>Māori</source>
        <translation>マオリ語</translation>
    </message>
    <message>
        <source>Mapuche</source>
        <translation>マプチェ語</translation>
    </message>
    <message>
        <source>Marathi</source>
        <translation>マラーティー語</translation>
    </message>
    <message>
        <source>Masai</source>
        <translation>マサイ語</translation>
    </message>
    <message>
        <source>Mazanderani</source>
        <translation>マーザンダラーン語</translation>
    </message>
    <message>
        <source>Meru</source>
        <translation>メル語</translation>
    </message>
    <message>
        <source>Meta&apos;</source>
        <translation>メタ語</translation>
    </message>
    <message>
        <source>Mohawk</source>
        <translation>モーホーク語</translation>
    </message>
    <message>
        <source>Mongolian</source>
        <translation>モンゴル語</translation>
    </message>
    <message>
        <source>Morisyen</source>
        <translation>モーリシャス・クレオール語</translation>
    </message>
    <message>
        <source>Mundang</source>
        <translation>ムンダン語</translation>
    </message>
    <message>
        <source>Muscogee</source>
        <translation>クリーク語</translation>
    </message>
    <message>
        <source>Nama</source>
        <translation>ナマ語</translation>
    </message>
    <message>
        <source>Navajo</source>
        <translation>ナバホ語</translation>
    </message>
    <message>
        <source>Nepali</source>
        <translation>ネパール語</translation>
    </message>
    <message>
        <source>Ngiemboon</source>
        <translation>ンジエムブーン語</translation>
    </message>
    <message>
        <source>Ngomba</source>
        <translation>ンゴンバ語</translation>
    </message>
    <message>
        <source>Nigerian Pidgin</source>
        <translation>ナイジェリア・ピジン語</translation>
    </message>
    <message>
        <source>N’Ko</source>
        <translation>ンコ語</translation>
    </message>
    <message>
        <source>Northern Luri</source>
        <translation>北ロル語</translation>
    </message>
    <message>
        <source>Northern Sami</source>
        <translation>北サーミ語</translation>
    </message>
    <message>
        <source>Northern Sotho</source>
        <translation>北部ソト語</translation>
    </message>
    <message>
        <source>North Ndebele</source>
        <translation>北ンデベレ語</translation>
    </message>
    <message>
        <source>Norwegian Bokmal</source>
        <translation>ノルウェー語(ブークモール)</translation>
    </message>
    <message>
        <source>Norwegian Nynorsk</source>
        <translation>ノルウェー語(ニーノシュク)</translation>
    </message>
    <message>
        <source>Nuer</source>
        <translation>ヌエル語</translation>
    </message>
    <message>
        <source>Nyanja</source>
        <translation>ニャンジャ語</translation>
    </message>
    <message>
        <source>Nyankole</source>
        <translation>ニャンコレ語</translation>
    </message>
    <message>
        <source>Occitan</source>
        <translation>オック語</translation>
    </message>
    <message>
        <source>Odia</source>
        <translation>オディア語</translation>
    </message>
    <message>
        <source>Oromo</source>
        <translation>オロモ語</translation>
    </message>
    <message>
        <source>Osage</source>
        <translation>オセージ語</translation>
    </message>
    <message>
        <source>Ossetic</source>
        <translation>オセット語</translation>
    </message>
    <message>
        <source>Papiamento</source>
        <translation>パピアメント語</translation>
    </message>
    <message>
        <source>Pashto</source>
        <translation>パシュトゥー語</translation>
    </message>
    <message>
        <source>Persian</source>
        <translation>ペルシア語</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>ポーランド語</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>ポルトガル語</translation>
    </message>
    <message>
        <source>Prussian</source>
        <translation>プロシア語</translation>
    </message>
    <message>
        <source>Punjabi</source>
        <translation>パンジャブ語</translation>
    </message>
    <message>
        <source>Quechua</source>
        <translation>ケチュア語</translation>
    </message>
    <message>
        <source>Romanian</source>
        <translation>ルーマニア語</translation>
    </message>
    <message>
        <source>Romansh</source>
        <translation>ロマンシュ語</translation>
    </message>
    <message>
        <source>Rombo</source>
        <translation>ロンボ語</translation>
    </message>
    <message>
        <source>Rundi</source>
        <translation>ルンディ語</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>ロシア語</translation>
    </message>
    <message>
        <source>Rwa</source>
        <translation>ルワ語</translation>
    </message>
    <message>
        <source>Saho</source>
        <translation>サホ語</translation>
    </message>
    <message>
        <source>Yakut</source>
        <translation>サハ語</translation>
    </message>
    <message>
        <source>Samburu</source>
        <translation>サンブル語</translation>
    </message>
    <message>
        <source>Sango</source>
        <translation>サンゴ語</translation>
    </message>
    <message>
        <source>Sangu</source>
        <translation>サング語</translation>
    </message>
    <message>
        <source>Sanskrit</source>
        <translation>サンスクリット語</translation>
    </message>
    <message>
        <source>Santali</source>
        <translation>サンターリー語</translation>
    </message>
    <message>
        <source>Sardinian</source>
        <translation>サルデーニャ語</translation>
    </message>
    <message>
        <source>Sena</source>
        <translation>セナ語</translation>
    </message>
    <message>
        <source>Serbian</source>
        <translation>セルビア語</translation>
    </message>
    <message>
        <source>Shambala</source>
        <translation>サンバー語</translation>
    </message>
    <message>
        <source>Shona</source>
        <translation>ショナ語</translation>
    </message>
    <message>
        <source>Sichuan Yi</source>
        <translation>四川イ語</translation>
    </message>
    <message>
        <source>Sicilian</source>
        <translation>シチリア語</translation>
    </message>
    <message>
        <source>Sidamo</source>
        <translation>シダモ語</translation>
    </message>
    <message>
        <source>Silesian</source>
        <translation>シレジア語</translation>
    </message>
    <message>
        <source>Sindhi</source>
        <translation>シンド語</translation>
    </message>
    <message>
        <source>Sinhala</source>
        <translation>シンハラ語</translation>
    </message>
    <message>
        <source>Skolt Sami</source>
        <translation>スコルト・サーミ語</translation>
    </message>
    <message>
        <source>Slovak</source>
        <translation>スロバキア語</translation>
    </message>
    <message>
        <source>Slovenian</source>
        <translation>スロベニア語</translation>
    </message>
    <message>
        <source>Soga</source>
        <translation>ソガ語</translation>
    </message>
    <message>
        <source>Somali</source>
        <translation>ソマリ語</translation>
    </message>
    <message>
        <source>Southern Kurdish</source>
        <translation>南部クルド語</translation>
    </message>
    <message>
        <source>Southern Sami</source>
        <translation>南サーミ語</translation>
    </message>
    <message>
        <source>Southern Sotho</source>
        <translation>南部ソト語</translation>
    </message>
    <message>
        <source>South Ndebele</source>
        <translation>南ンデベレ語</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>スペイン語</translation>
    </message>
    <message>
        <source>Standard Moroccan Tamazight</source>
        <translation>標準モロッコ タマジクト語</translation>
    </message>
    <message>
        <source>Sundanese</source>
        <translation>スンダ語</translation>
    </message>
    <message>
        <source>Swahili</source>
        <translation>スワヒリ語</translation>
    </message>
    <message>
        <source>Swati</source>
        <translation>スワジ語</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>スウェーデン語</translation>
    </message>
    <message>
        <source>Swiss German</source>
        <translation>スイスドイツ語</translation>
    </message>
    <message>
        <source>Syriac</source>
        <translation>シリア語</translation>
    </message>
    <message>
        <source>Tachelhit</source>
        <translation>タシルハイト語</translation>
    </message>
    <message>
        <source>Tai Dam</source>
        <translation>タイ・ダム語</translation>
    </message>
    <message>
        <source>Taita</source>
        <translation>タイタ語</translation>
    </message>
    <message>
        <source>Tajik</source>
        <translation>タジク語</translation>
    </message>
    <message>
        <source>Tamil</source>
        <translation>タミル語</translation>
    </message>
    <message>
        <source>Taroko</source>
        <translation>タロコ語</translation>
    </message>
    <message>
        <source>Tasawaq</source>
        <translation>タサワク語</translation>
    </message>
    <message>
        <source>Tatar</source>
        <translation>タタール語</translation>
    </message>
    <message>
        <source>Telugu</source>
        <translation>テルグ語</translation>
    </message>
    <message>
        <source>Teso</source>
        <translation>テソ語</translation>
    </message>
    <message>
        <source>Thai</source>
        <translation>タイ語</translation>
    </message>
    <message>
        <source>Tibetan</source>
        <translation>チベット語</translation>
    </message>
    <message>
        <source>Tigre</source>
        <translation>ティグレ語</translation>
    </message>
    <message>
        <source>Tigrinya</source>
        <translation>ティグリニア語</translation>
    </message>
    <message>
        <source>Tok Pisin</source>
        <translation>トク・ピシン語</translation>
    </message>
    <message>
        <source>Tongan</source>
        <translation>トンガ語</translation>
    </message>
    <message>
        <source>Tsonga</source>
        <translation>ツォンガ語</translation>
    </message>
    <message>
        <source>Tswana</source>
        <translation>ツワナ語</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>トルコ語</translation>
    </message>
    <message>
        <source>Turkmen</source>
        <translation>トルクメン語</translation>
    </message>
    <message>
        <source>Tyap</source>
        <translation>カタブ語</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>ウクライナ語</translation>
    </message>
    <message>
        <source>Upper Sorbian</source>
        <translation>高地ソルブ語</translation>
    </message>
    <message>
        <source>Urdu</source>
        <translation>ウルドゥー語</translation>
    </message>
    <message>
        <source>Uyghur</source>
        <translation>ウイグル語</translation>
    </message>
    <message>
        <source>Uzbek</source>
        <translation>ウズベク語</translation>
    </message>
    <message>
        <source>Vai</source>
        <translation>ヴァイ語</translation>
    </message>
    <message>
        <source>Venda</source>
        <translation>ベンダ語</translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation>ベトナム語</translation>
    </message>
    <message>
        <source>Volapuk</source>
        <translation>ヴォラピュク語</translation>
    </message>
    <message>
        <source>Vunjo</source>
        <translation>ヴンジョ語</translation>
    </message>
    <message>
        <source>Walloon</source>
        <translation>ワロン語</translation>
    </message>
    <message>
        <source>Walser</source>
        <translation>ヴァリス語</translation>
    </message>
    <message>
        <source>Warlpiri</source>
        <translation>ワルピリ語</translation>
    </message>
    <message>
        <source>Welsh</source>
        <translation>ウェールズ語</translation>
    </message>
    <message>
        <source>Western Balochi</source>
        <translation>西バローチー語</translation>
    </message>
    <message>
        <source>Western Frisian</source>
        <translation>西フリジア語</translation>
    </message>
    <message>
        <source>Wolaytta</source>
        <translation>ウォライタ語</translation>
    </message>
    <message>
        <source>Wolof</source>
        <translation>ウォロフ語</translation>
    </message>
    <message>
        <source>Xhosa</source>
        <translation>コサ語</translation>
    </message>
    <message>
        <source>Yangben</source>
        <translation>ヤンベン語</translation>
    </message>
    <message>
        <source>Yiddish</source>
        <translation>イディッシュ語</translation>
    </message>
    <message>
        <source>Yoruba</source>
        <translation>ヨルバ語</translation>
    </message>
    <message>
        <source>Zarma</source>
        <translation>ザルマ語</translation>
    </message>
    <message>
        <source>Zhuang</source>
        <translation>チワン語</translation>
    </message>
    <message>
        <source>Zulu</source>
        <translation>ズールー語</translation>
    </message>
    <message>
        <source>Kaingang</source>
        <translation>カインガング語</translation>
    </message>
    <message>
        <source>Nheengatu</source>
        <translation>ニェエンガトゥ語</translation>
    </message>
    <message>
        <source>Haryanvi</source>
        <translation>ハリヤーンウィー語</translation>
    </message>
    <message>
        <source>Northern Frisian</source>
        <translation>北フリジア語</translation>
    </message>
    <message>
        <source>Rajasthani</source>
        <translation>ラージャスターン語</translation>
    </message>
    <message>
        <source>Moksha</source>
        <translation>モクシャ語</translation>
    </message>
    <message>
        <source>Toki Pona</source>
        <translation>トキポナ語</translation>
    </message>
    <message>
        <source>Pijin</source>
        <translation>ピジン語</translation>
    </message>
    <message>
        <source>Obolo</source>
        <translation>オボロ語</translation>
    </message>
    <message>
        <source>Baluchi</source>
        <translation>バルーチー語</translation>
    </message>
    <message>
        <source>Ligurian</source>
        <translation>リグリア語</translation>
    </message>
    <message>
        <source>Rohingya</source>
        <translation>ロヒンギャ語</translation>
    </message>
    <message>
        <source>Torwali</source>
        <translation>トルワリ語</translation>
    </message>
    <message>
        <source>Anii</source>
        <translation>アニ語</translation>
    </message>
    <message>
        <source>Kangri</source>
        <translation>カーングリー語</translation>
    </message>
    <message>
        <source>Venetian</source>
        <translation>ヴェネト語</translation>
    </message>
    <message>
        <source>Kuvi</source>
        <translation>クヴィ語</translation>
    </message>
    <message>
        <source>Kara-Kalpak</source>
        <translation>カラカルパク語</translation>
    </message>
    <message>
        <source>Swampy Cree</source>
        <translation>湿原クリー語</translation>
    </message>
</context>
<context>
    <name>KxHoliday::Manager</name>
    <message>
        <source>Failed to delte holiday. %1</source>
        <translation>祝日の削除に失敗しました。%1</translation>
    </message>
    <message>
        <source>The source and destination are identical, so copying cannot be performed.</source>
        <translation>コピー元とコピー先が同じため、コピーできません。</translation>
    </message>
    <message>
        <source>An error occurred while copying the holidays.
%1</source>
        <translation>祝日のコピー中にエラーが発生しました。
%1</translation>
    </message>
</context>
<context>
    <name>KxImportHoliday</name>
    <message>
        <source>Importing...</source>
        <translation>読み込んでいます...</translation>
    </message>
    <message>
        <source>Import Completed</source>
        <translation>読み込み完了</translation>
    </message>
    <message>
        <source>Imported %1 %2 successfully.</source>
        <translation>%1%2を読み込みました。</translation>
    </message>
    <message>
        <source>record</source>
        <translation>件</translation>
    </message>
    <message>
        <source>records</source>
        <translation>件</translation>
    </message>
    <message>
        <source>Error Occurred</source>
        <translation>エラーが発生しました</translation>
    </message>
    <message>
        <source>:/KxHoliday/text/fileformat_en.rtf</source>
        <translation>:/KxHoliday/text/fileformat_ja.rtf</translation>
    </message>
    <message>
        <source>Hide File Fromat Details</source>
        <translation>ファイル形式の詳細を隠す</translation>
    </message>
    <message>
        <source>Previous Page</source>
        <translation>前のページ</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>読み込み</translation>
    </message>
    <message>
        <source>Import Holidays</source>
        <translation>祝日の読み込み</translation>
    </message>
    <message>
        <source>You can import holiday data from the internet or from a file. Internet import is supported only for Japan and the United States.
The supported file formats are CSV and iCalendar.</source>
        <translation>祝日のデータをインターネットまたはファイルから読み込めます。インターネットからの読み込みは日本と米国のみに対応しています。
対応するファイル形式は CSV と iCalendar です。</translation>
    </message>
    <message>
        <source>File Format Details</source>
        <translation>ファイル形式の詳細</translation>
    </message>
    <message>
        <source>%1 File Format Details</source>
        <translation>ファイル形式の詳細を%1</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>隠す</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Country/Region</source>
        <translation>国・地域</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>from File</source>
        <translation>ファイルから</translation>
    </message>
    <message>
        <source>from Internet</source>
        <translation>インターネットから</translation>
    </message>
    <message>
        <source>Delta</source>
        <translation>差分</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>上書き</translation>
    </message>
    <message>
        <source>Keyword</source>
        <translation>キーワード</translation>
    </message>
    <message>
        <source>Read TS</source>
        <translation>TS を読む</translation>
    </message>
    <message>
        <source>Read Language File</source>
        <translation>言語ファイルを読む</translation>
    </message>
    <message>
        <source>Apply Language</source>
        <translation>言語を適用</translation>
    </message>
    <message>
        <source>Write TS</source>
        <translation>TS を書く</translation>
    </message>
</context>
<context>
    <name>KxInputHoliday</name>
    <message>
        <source>Year</source>
        <translation>年</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>月</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>日</translation>
    </message>
    <message>
        <source>The specified date has been registered.</source>
        <translation>指定した日付はすでに登録されています。</translation>
    </message>
    <message>
        <source>Holiday Name</source>
        <translation>祝日名</translation>
    </message>
    <message>
        <source>Enter Holiday Name</source>
        <translation>祝日名を入力</translation>
    </message>
</context>
<context>
    <name>KxLicenseReader</name>
    <message>
        <source>The &quot;%1&quot; file cannot be found.</source>
        <translation>「%1」ファイルが見つかりません。</translation>
    </message>
    <message>
        <source>Cannot open the file &quot;%1&quot;</source>
        <translation>ファイル「%1」を開けません</translation>
    </message>
</context>
<context>
    <name>KxLicenseView</name>
    <message>
        <source>License</source>
        <translation>ライセンス</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Lumivarta Scheduler</source>
        <translation>Lumivartaスケジューラ</translation>
    </message>
</context>
<context>
    <name>KxMainWindow</name>
    <message>
        <source>Lumivarta Scheduler</source>
        <translation>Lumivartaスケジューラ</translation>
    </message>
    <message>
        <source>Default Schedule - %1</source>
        <translation>既定のスケジュール - %1</translation>
    </message>
    <message>
        <source>Exit Full Screen</source>
        <translation>全画面表示解除</translation>
    </message>
    <message>
        <source>Enter Full Screen</source>
        <translation>全画面表示</translation>
    </message>
    <message>
        <source>Confirm Update</source>
        <translation>更新の確認</translation>
    </message>
    <message>
        <source>The schedule file contains holiday settings that differ from the scheduler.
Would you like to update them before closing?</source>
        <translation>スケジュールファイルに含まれる祝日設定はスケジューラの祝日設定と異なります。
閉じる前にそれらを更新しますか？</translation>
    </message>
    <message>
        <source>Confirm Save</source>
        <translation>保存の確認</translation>
    </message>
    <message>
        <source>The current schedule has unsaved changes.
Do you want to save before closing this window?</source>
        <translation>現在のスケジュールは変更されています。
ウインドウを閉じる前に保存しますか？</translation>
    </message>
    <message>
        <source>Schedule File Name</source>
        <translation>スケジュールファイル名</translation>
    </message>
    <message>
        <source>Schedules (*.%1)</source>
        <translation>スケジュール (*.%1)</translation>
    </message>
    <message>
        <source>Schedule Creation Error</source>
        <translation>スケジュール作成エラー</translation>
    </message>
    <message>
        <source>Since file &quot;%1&quot; already exists, a new file with the same name cannot be created.</source>
        <translation>「%1」ファイルは既に存在するため、同名のファイルを作成することができません。</translation>
    </message>
    <message>
        <source>The current schedule has unsaved changes.
Do you want to save before opening another schedule?</source>
        <translation>現在のスケジュールは変更されています。
他のスケジュールを開く前に保存しますか？</translation>
    </message>
    <message>
        <source>Open Schedule File</source>
        <translation>スケジュールファイルを開く</translation>
    </message>
    <message>
        <source>Schedule (*.%1)</source>
        <translation>スケジュール (*.%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>Change File Error</source>
        <translation>ファイル変更エラー</translation>
    </message>
    <message>
        <source>Failed to switch to a schedule saved under a different name.</source>
        <translation>保存されたスケジュールを別名に切り替えることに失敗しました。</translation>
    </message>
    <message>
        <source>Read Manual</source>
        <translation>マニュアルの表示</translation>
    </message>
    <message>
        <source>Would you like the manual to open in a web browser?</source>
        <translation>ウェブブラウザでマニュアルを開いてもよろしいですか？</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Add Timed Schedule...</source>
        <translation>時刻スケジュールの追加...</translation>
    </message>
    <message>
        <source>Add Trigger...</source>
        <translation>実行項目の追加...</translation>
    </message>
    <message>
        <source>New Schedule File...</source>
        <translation>新規スケジュールファイル...</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>開く...</translation>
    </message>
    <message>
        <source>Open in New Window...</source>
        <translation>新規ウインドウで開く...</translation>
    </message>
    <message>
        <source>Open Default Schedule</source>
        <translation>既定のスケジュールを開く</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>別名で保存...</translation>
    </message>
    <message>
        <source>Show File Path...</source>
        <translation>ファイルパスの表示...</translation>
    </message>
    <message>
        <source>Check Stored Schedule...</source>
        <translation>保存されたスケジュールの確認...</translation>
    </message>
    <message>
        <source>Run Lumivarta</source>
        <translation>Lumivartaを起動</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編集</translation>
    </message>
    <message>
        <source>Edit Selected Item...</source>
        <translation>選択された項目の編集...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>やり直し</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>切り取り</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>貼り付け</translation>
    </message>
    <message>
        <source>Paste As Is</source>
        <translation>そのまま貼り付け</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全て選択</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>全選択を解除</translation>
    </message>
    <message>
        <source>Find...</source>
        <translation>検索...</translation>
    </message>
    <message>
        <source>Delete Schedule</source>
        <translation>スケジュールの削除</translation>
    </message>
    <message>
        <source>Delete All Schedules...</source>
        <translation>全てのスケジュールを削除...</translation>
    </message>
    <message>
        <source>Delete Date Schedules...</source>
        <translation>日付のスケジュールを削除...</translation>
    </message>
    <message>
        <source>Delete Holiday Schedules...</source>
        <translation>祝日のスケジュールを削除...</translation>
    </message>
    <message>
        <source>Delete Day of Week Schedules...</source>
        <translation>曜日のスケジュールを削除...</translation>
    </message>
    <message>
        <source>Delete Default Schedules...</source>
        <translation>既定のスケジュールを削除...</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>設定...</translation>
    </message>
    <message>
        <source>View</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Dates Specific</source>
        <translation>日付指定</translation>
    </message>
    <message>
        <source>Holiday</source>
        <translation>祝日</translation>
    </message>
    <message>
        <source>Day of Week</source>
        <translation>曜日</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>既定</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>日</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>週</translation>
    </message>
    <message>
        <source>Main View</source>
        <translation>メインビュー</translation>
    </message>
    <message>
        <source>Previous in Main View</source>
        <translation>メインビューを前へ</translation>
    </message>
    <message>
        <source>Next in Main View</source>
        <translation>メインビューを次へ</translation>
    </message>
    <message>
        <source>Go to Start of Main View</source>
        <translation>メインビューを先頭へ</translation>
    </message>
    <message>
        <source>Go to End of Main View</source>
        <translation>メインビューを最後尾へ</translation>
    </message>
    <message>
        <source>Month View</source>
        <translation>月間ビュー</translation>
    </message>
    <message>
        <source>Previous in Month View</source>
        <translation>月間ビューを前へ</translation>
    </message>
    <message>
        <source>Next in Month View</source>
        <translation>月間ビューを次へ</translation>
    </message>
    <message>
        <source>Go to Start of Month View</source>
        <translation>月間ビューを先頭へ</translation>
    </message>
    <message>
        <source>Go to End of Month View</source>
        <translation>月間ビューを最後尾へ</translation>
    </message>
    <message>
        <source>Show Effective Schedule for This Date</source>
        <translation>この日付の有効なスケジュールを表示</translation>
    </message>
    <message>
        <source>Return to Original Schedule View</source>
        <translation>元のスケジュールビューへ戻る</translation>
    </message>
    <message>
        <source>Go to Selected Date</source>
        <translation>選択された日付へ</translation>
    </message>
    <message>
        <source>Go to Today</source>
        <translation>今日へ</translation>
    </message>
    <message>
        <source>Go to Date...</source>
        <translation>日付へ...</translation>
    </message>
    <message>
        <source>Go to Selected Time</source>
        <translation>選択された時刻へ</translation>
    </message>
    <message>
        <source>Go to Current Time</source>
        <translation>現在時刻へ</translation>
    </message>
    <message>
        <source>Dock Side View to Right</source>
        <translation>サイドビューを右に</translation>
    </message>
    <message>
        <source>Horizontal Flick Enabled</source>
        <translation>水平方向のフリックを有効化</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>ウインドウ</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>Read Manual...</source>
        <translation>マニュアルを開く...</translation>
    </message>
    <message>
        <source>Dock Side View to Left</source>
        <translation>サイドビューを左に</translation>
    </message>
    <message>
        <source>The schedule file &quot;%1&quot; contains holiday settings that differ from the scheduler.
Would you like to update them before quitting?</source>
        <translation>スケジュールファイル「%1」に含まれる祝日設定はスケジューラの祝日設定と異なります。
終了する前にそれらを更新しますか？</translation>
    </message>
    <message>
        <source>The schedule &quot;%1&quot; has unsaved changes.
Do you want to save it before quitting?</source>
        <translation>スケジュール「%1」は変更されています。
終了する前に保存しますか？</translation>
    </message>
    <message>
        <source>The manual could not be opened.</source>
        <translation>マニュアルを開けませんでした。</translation>
    </message>
    <message>
        <source>No program to open the address %1 was found.</source>
        <translation>アドレス %1 を開くプログラムが見つかりませんでした。</translation>
    </message>
    <message>
        <source>The settings could not be read or stored.</source>
        <translation>設定を読み取ることも保存することもできませんでした。</translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; cannot be used:
%2

This run uses the default settings, and changes made to them are not kept.</source>
        <translation>設定ファイル「%1」を使用できません：
%2

今回は既定の設定で動作し、設定の変更は保存されません。</translation>
    </message>
    <message>
        <source>The window settings could not be stored.</source>
        <translation>ウィンドウの設定を保存できませんでした。</translation>
    </message>
    <message>
        <source>The size, place and layout of the window of &quot;%1&quot; were not written to the settings file &quot;%2&quot;:
%3</source>
        <translation>「%1」のウィンドウのサイズ、位置、レイアウトを設定ファイル「%2」に書き込めませんでした：
%3</translation>
    </message>
    <message>
        <source>The default schedule could not be opened.</source>
        <translation>既定のスケジュールを開けませんでした。</translation>
    </message>
</context>
<context>
    <name>KxMonthCalendar2</name>
    <message>
        <source>Previous Month</source>
        <translation>前の月</translation>
    </message>
    <message>
        <source>Jump to Today in Month View</source>
        <translation>月間ビューで今日へ移動</translation>
    </message>
    <message>
        <source>Next Month</source>
        <translation>次の月</translation>
    </message>
    <message>
        <source>
- All day schedule</source>
        <translation>
- 終日スケジュール</translation>
    </message>
    <message>
        <source>
- %1 timed schedule%2</source>
        <extracomment>%1 is the number of timed entries, %2 the plural suffix or nothing; a language without plural suffixes may leave %2 out.</extracomment>
        <translation>
- 時間指定スケジュール: %1 件</translation>
    </message>
    <message>
        <source>s</source>
        <extracomment>Plural suffix of the entry counts of the marker tool tip.</extracomment>
        <translation>s</translation>
    </message>
    <message>
        <source>
- %1 trigger%2</source>
        <extracomment>%1 is the number of triggers, %2 the plural suffix or nothing; a language without plural suffixes may leave %2 out.</extracomment>
        <translation>
- トリガー: %1 件</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>今日</translation>
    </message>
</context>
<context>
    <name>KxNavButton</name>
    <message>
        <source>Next</source>
        <translation>次へ</translation>
    </message>
</context>
<context>
    <name>KxScheduleChecker</name>
    <message>
        <source>View Type</source>
        <translation>表示の種類</translation>
    </message>
    <message>
        <source>Schedule Type</source>
        <translation>スケジュールの種類</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日付</translation>
    </message>
    <message>
        <source>Day of Week</source>
        <translation>曜日</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時刻</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>フォルダ</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>プロパティ</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>パス</translation>
    </message>
    <message>
        <source>Arguments</source>
        <translation>引数</translation>
    </message>
    <message>
        <source>Working Directory</source>
        <translation>作業ディレクトリ</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>説明</translation>
    </message>
    <message>
        <source>《%1》 %3</source>
        <translation>《%1》 %3</translation>
    </message>
    <message>
        <source>An error occurred</source>
        <translation>エラーが発生しました</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>トリガー</translation>
    </message>
    <message>
        <source>You can check the schedule stored in the schedule file that is set to run at the specified date and time.</source>
        <translation>指定した日時に実行されるよう、スケジュールファイルに保存されているスケジュールを確認できます。</translation>
    </message>
    <message>
        <source>Use holidays in the schedule file</source>
        <translation>スケジュールファイルの祝日を使用</translation>
    </message>
    <message>
        <source>When this box is checked, the holidays defined in the schedule file will be applied.</source>
        <translation>このボックスをオンにすると、スケジュールファイルに定義された祝日が適用されます。</translation>
    </message>
    <message>
        <source>When it is unchecked, the system will instead use the default set of holidays.</source>
        <translation>オフにすると、代わりにシステムの既定の祝日が使用されます。</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>KxScheduleTypeIcon</name>
    <message>
        <source>Monday&apos;s schedule will be applied.</source>
        <translation>月曜日のスケジュールが適用されます。</translation>
    </message>
    <message>
        <source>Tuesday&apos;s schedule will be applied.</source>
        <translation>火曜日のスケジュールが適用されます。</translation>
    </message>
    <message>
        <source>Wednesday&apos;s schedule will be applied.</source>
        <translation>水曜日のスケジュールが適用されます。</translation>
    </message>
    <message>
        <source>Thursday&apos;s schedule will be applied.</source>
        <translation>木曜日のスケジュールが適用されます。</translation>
    </message>
    <message>
        <source>Friday&apos;s schedule will be applied.</source>
        <translation>金曜日のスケジュールが適用されます。</translation>
    </message>
    <message>
        <source>Saturday&apos;s schedule will be applied.</source>
        <translation>土曜日のスケジュールが適用されます。</translation>
    </message>
    <message>
        <source>Sunday&apos;s schedule will be applied.</source>
        <translation>日曜日のスケジュールが適用されます。</translation>
    </message>
    <message>
        <source>No schedule assigned for this date.</source>
        <translation>この日付にはスケジュールが割り当てられていません。</translation>
    </message>
    <message>
        <source>No schedule assigned for this day.</source>
        <translation>この日にはスケジュールが割り当てられていません。</translation>
    </message>
    <message>
        <source>Holiday&apos;s schedule will be applied.</source>
        <translation>祝日のスケジュールが適用されます。</translation>
    </message>
    <message>
        <source>Default schedule will be applied.</source>
        <translation>デフォルトのスケジュールが適用されます。</translation>
    </message>
</context>
<context>
    <name>KxSearcher</name>
    <message>
        <source>End of results.</source>
        <translation>検索結果の最後です。</translation>
    </message>
    <message>
        <source>Top of results.</source>
        <translation>検索結果の先頭です。</translation>
    </message>
    <message>
        <source>- None -</source>
        <translation>- なし -</translation>
    </message>
    <message>
        <source>All Day Schedule</source>
        <translation>終日スケジュール</translation>
    </message>
    <message>
        <source>All Day</source>
        <translation>終日</translation>
    </message>
    <message>
        <source>Data Folder</source>
        <translation>データフォルダ</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>トリガー</translation>
    </message>
    <message>
        <source>Trigger Type</source>
        <translation>トリガーの種類</translation>
    </message>
    <message>
        <source>Timed Schedule</source>
        <translation>時間指定スケジュール</translation>
    </message>
    <message>
        <source>Holiday</source>
        <translation>祝日</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>デフォルト</translation>
    </message>
    <message>
        <source>
《Name》 %1</source>
        <translation>
《名前》 %1</translation>
    </message>
    <message>
        <source>%1《%2》 %3</source>
        <translation>%1《%2》 %3</translation>
    </message>
    <message>
        <source>The item has been removed.</source>
        <translation>この項目は削除されました。</translation>
    </message>
</context>
<context>
    <name>KxSpinnerView</name>
    <message>
        <source>Version: %1</source>
        <translation>バージョン: %1</translation>
    </message>
    <message>
        <source>Starting...</source>
        <translation>起動中...</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>読み込み中...</translation>
    </message>
    <message>
        <source>Ready.</source>
        <translation>準備完了</translation>
    </message>
    <message>
        <source>Copyright © %1 %2</source>
        <translation>Copyright © %1 %2</translation>
    </message>
</context>
<context>
    <name>KxStartup</name>
    <message>
        <source>Lumivarta Scheduler cannot open a schedule and ends.</source>
        <translation>Lumivartaスケジューラはスケジュールを開けないため終了します。</translation>
    </message>
</context>
<context>
    <name>KxTimeItem</name>
    <message>
        <source>- No Data Folder -</source>
        <translation>- データフォルダなし -</translation>
    </message>
</context>
<context>
    <name>KxTimeItemEditor</name>
    <message>
        <source>Time</source>
        <translation>時刻</translation>
    </message>
    <message>
        <source>Time Range</source>
        <translation>時間帯</translation>
    </message>
    <message>
        <source>At the specified clock time, the triggers in the Trigger List will be executed in sequence.</source>
        <translation>指定した時刻に、トリガーリストのトリガーが順に実行されます。</translation>
    </message>
    <message>
        <source>All Day</source>
        <translation>終日</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Enter name - can be left blank</source>
        <translation>名前を入力 - 空欄でもかまいません</translation>
    </message>
    <message>
        <source>Data Folder</source>
        <translation>データフォルダ</translation>
    </message>
    <message>
        <source>Enter the data folder path</source>
        <translation>データフォルダのパスを入力</translation>
    </message>
    <message>
        <source>Show folder usage history</source>
        <translation>フォルダの使用履歴を表示</translation>
    </message>
    <message>
        <source>Open folder chooser</source>
        <translation>フォルダを選択</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Open in Finder</source>
        <translation>Finder で開く</translation>
    </message>
    <message>
        <source>Open in Explorer</source>
        <translation>エクスプローラーで開く</translation>
    </message>
    <message>
        <source>Open in File Browser</source>
        <translation>ファイルブラウザで開く</translation>
    </message>
    <message>
        <source>Holiday</source>
        <translation>祝日</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>デフォルト</translation>
    </message>
</context>
<context>
    <name>KxTimeItemEditor_old</name>
    <message>
        <source>Specified Time</source>
        <translation>指定時刻</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Enter name - can be left blank</source>
        <translation>名前を入力 - 空欄可</translation>
    </message>
    <message>
        <source>Data Folder</source>
        <translation>データフォルダ</translation>
    </message>
    <message>
        <source>Enter the data folder path</source>
        <translation>データフォルダのパスを入力</translation>
    </message>
</context>
<context>
    <name>KxTimeModel</name>
    <message>
        <source>The schedule file gave no id for a new row.</source>
        <translation>スケジュールファイルが新しい行の ID を返しませんでした。</translation>
    </message>
</context>
<context>
    <name>KxToolBar</name>
    <message>
        <source>Add Timed Schedule</source>
        <translation>時間指定スケジュールを追加</translation>
    </message>
    <message>
        <source>Edit Timed Schedule</source>
        <translation>時間指定スケジュールを編集</translation>
    </message>
    <message>
        <source>Delete Timed Schedule</source>
        <translation>時間指定スケジュールを削除</translation>
    </message>
    <message>
        <source>Move to Selected Date</source>
        <translation>選択した日付に移動</translation>
    </message>
    <message>
        <source>Number of Timed Schedules</source>
        <translation>時間指定スケジュールの数</translation>
    </message>
</context>
<context>
    <name>KxTriggerEditor</name>
    <message>
        <source>Trigger List</source>
        <translation>トリガーリスト</translation>
    </message>
    <message>
        <source>No Triggers</source>
        <translation>トリガーなし</translation>
    </message>
</context>
<context>
    <name>KxTriggerEditorManager</name>
    <message>
        <source>Select All</source>
        <translation>すべてを選択</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>すべての選択を解除</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>編集...</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>上へ移動</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>下へ移動</translation>
    </message>
    <message>
        <source>Move To Top</source>
        <translation>先頭へ移動</translation>
    </message>
    <message>
        <source>Move To Bottom</source>
        <translation>末尾へ移動</translation>
    </message>
</context>
<context>
    <name>KxTriggerInfoEditor</name>
    <message>
        <source>New Trigger</source>
        <translation>新規トリガー</translation>
    </message>
    <message>
        <source>Trigger Property</source>
        <translation>トリガーのプロパティ</translation>
    </message>
    <message>
        <source>Trigger Type</source>
        <translation>トリガーの種類</translation>
    </message>
    <message>
        <source>Disable type change</source>
        <translation>種類の変更を無効にする</translation>
    </message>
    <message>
        <source>Enable type change</source>
        <translation>種類の変更を有効にする</translation>
    </message>
    <message>
        <source>Select a trigger...</source>
        <translation>トリガーを選択...</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>システム終了</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>再起動</translation>
    </message>
    <message>
        <source>Sleep</source>
        <translation>スリープ</translation>
    </message>
    <message>
        <source>Hibernate</source>
        <translation>休止状態</translation>
    </message>
    <message>
        <source>Custom Trigger</source>
        <translation>カスタムトリガー</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Name - Optional</source>
        <translation>名前 - 省略可</translation>
    </message>
    <message>
        <source>Executable File</source>
        <translation>実行ファイル</translation>
    </message>
    <message>
        <source>Disable executable file path editting</source>
        <translation>実行ファイルのパスの編集を無効にする</translation>
    </message>
    <message>
        <source>Enable executable file path editting</source>
        <translation>実行ファイルのパスの編集を有効にする</translation>
    </message>
    <message>
        <source>Reset to Default</source>
        <translation>既定値に戻す</translation>
    </message>
    <message>
        <source>Run...</source>
        <translation>実行...</translation>
    </message>
    <message>
        <source>File Path or Command</source>
        <translation>ファイルパスまたはコマンド</translation>
    </message>
    <message>
        <source>Arguments</source>
        <translation>引数</translation>
    </message>
    <message>
        <source>Disable arguments editting</source>
        <translation>引数の編集を無効にする</translation>
    </message>
    <message>
        <source>Enable arguments editting</source>
        <translation>引数の編集を有効にする</translation>
    </message>
    <message>
        <source>Arguments - Optional</source>
        <translation>引数 - 省略可</translation>
    </message>
    <message>
        <source>Working Folder</source>
        <translation>作業フォルダ</translation>
    </message>
    <message>
        <source>Disable woking folder editting</source>
        <translation>作業フォルダの編集を無効にする</translation>
    </message>
    <message>
        <source>Enable working folder editting</source>
        <translation>作業フォルダの編集を有効にする</translation>
    </message>
    <message>
        <source>Working Folder - Optional</source>
        <translation>作業フォルダ - 省略可</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>説明</translation>
    </message>
    <message>
        <source>Description - Optional</source>
        <translation>説明 - 省略可</translation>
    </message>
</context>
<context>
    <name>KxWeekCalendar</name>
    <message>
        <source>Day of Week</source>
        <translation>曜日</translation>
    </message>
    <message>
        <source>Holiday</source>
        <translation>祝日</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>デフォルト</translation>
    </message>
    <message>
        <source>Return to Original Schedule View</source>
        <translation>元のスケジュール表示に戻る</translation>
    </message>
    <message>
        <source>Show Effective Schedule for This Date</source>
        <translation>この日に適用されるスケジュールを表示</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日付</translation>
    </message>
    <message>
        <source>Jump to Selected Date in Main View</source>
        <translation>メインビューで選択した日付へ移動</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>日</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>週</translation>
    </message>
    <message>
        <source>Previous in Main View</source>
        <translation>メインビューで前へ</translation>
    </message>
    <message>
        <source>Jump to Start of Main View</source>
        <translation>メインビューの先頭へ移動</translation>
    </message>
    <message>
        <source>Next in Main View</source>
        <translation>メインビューで次へ</translation>
    </message>
    <message>
        <source>Jump to End of Main View</source>
        <translation>メインビューの末尾へ移動</translation>
    </message>
    <message>
        <source>All Day</source>
        <translation>終日</translation>
    </message>
</context>
<context>
    <name>KxWeekCalendarDelegate</name>
    <message>
        <source>Holiday</source>
        <translation>祝日</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>デフォルト</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>Add All Day Schedule</source>
        <translation>終日スケジュールを追加</translation>
    </message>
    <message>
        <source>- No Data Folder -</source>
        <translation>- データフォルダなし -</translation>
    </message>
</context>
<context>
    <name>KxWindowManager</name>
    <message>
        <source>The default schedule file &quot;%1&quot; cannot be created.</source>
        <translation>既定のスケジュールファイル「%1」を作成できません。</translation>
    </message>
    <message>
        <source>The schedule file &quot;%1&quot; does not exist.</source>
        <translation>スケジュールファイル「%1」は存在しません。</translation>
    </message>
    <message>
        <source>Something else of that name, such as a folder, is in its place.</source>
        <translation>同じ名前のフォルダなど、ファイル以外のものが既にあります。</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Lumivarta</source>
        <translation>Lumivarta</translation>
    </message>
    <message>
        <source>Scheduler</source>
        <translation>スケジューラ</translation>
    </message>
    <message>
        <source>Hide Side View</source>
        <translation>サイドビューを隠す</translation>
    </message>
    <message>
        <source>Show Side View</source>
        <translation>サイドビューを表示</translation>
    </message>
    <message>
        <source>Show Month View</source>
        <translation>月ビューを表示</translation>
    </message>
    <message>
        <source>Hide Month View</source>
        <translation>月ビューを隠す</translation>
    </message>
    <message>
        <source>Error Occurred</source>
        <translation>エラーが発生しました</translation>
    </message>
    <message>
        <source>Move to Date</source>
        <translation>日付へ移動</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>移動</translation>
    </message>
    <message>
        <source>The Current Schedule File Path</source>
        <translation>現在のスケジュールファイルのパス</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>クリップボードにコピー</translation>
    </message>
    <message>
        <source>Open in %1...</source>
        <translation>%1で開く...</translation>
    </message>
    <message>
        <source>Finder</source>
        <translation>Finder</translation>
    </message>
    <message>
        <source>Explorer</source>
        <translation>エクスプローラー</translation>
    </message>
    <message>
        <source>File Browser</source>
        <translation>ファイルブラウザ</translation>
    </message>
    <message>
        <source>Starting up...</source>
        <translation>起動中...</translation>
    </message>
    <message>
        <source>Error Occurred while Saving</source>
        <translation>保存中にエラーが発生しました</translation>
    </message>
    <message>
        <source>Error Occurred whiel Updating</source>
        <translation>更新中にエラーが発生しました</translation>
    </message>
    <message>
        <source>Error Occurred while Opening</source>
        <translation>開く際にエラーが発生しました</translation>
    </message>
</context>
<context>
    <name>YelkScheduler::SettingsWindow</name>
    <message>
        <source>Lumivarta Scheduler Settings</source>
        <translation>Lumivartaスケジューラ設定</translation>
    </message>
</context>
</TS>
