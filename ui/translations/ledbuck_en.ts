<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CalculatorLayout</name>
    <message>
        <source>试算记录</source>
        <translation>History</translation>
    </message>
    <message>
        <source>最高输入电压</source>
        <translation>Vin max</translation>
    </message>
    <message>
        <source>最高LED电压</source>
        <translation>VLED max</translation>
    </message>
    <message>
        <source>LED电流</source>
        <translation>ILED</translation>
    </message>
    <message>
        <source>调光频率</source>
        <translation>Dim freq</translation>
    </message>
    <message>
        <source>试算</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>清除记录</source>
        <translation>Clear history</translation>
    </message>
    <message>
        <source>RQ4860试算</source>
        <translation>RQ4860 calculator</translation>
    </message>
    <message>
        <source>客服</source>
        <translation>Customer service</translation>
    </message>
    <message>
        <source>RQ4870/RQ4871</source>
        <translation>RQ4870/RQ4871 calculator</translation>
    </message>
</context>
<context>
    <name>DesignAids</name>
    <message>
        <source>选用 %1W</source>
        <translation>use %1W</translation>
    </message>
    <message>
        <source>需要大于3W的电阻</source>
        <translation>needs a resistor above 3W</translation>
    </message>
    <message>
        <source>%1电阻: %2ohm，LED电流 %3A (误差 %4%)，功率 %5W，%6</source>
        <translation>%1 resistor: %2ohm, LED current %3A (error %4%), power %5W, %6</translation>
    </message>
    <message>
        <source>E12电感: %1uH，纹波 %2A (LED电流的 %3%)，峰值电流 %4A，耐流 %5A</source>
        <translation>E12 inductor: %1uH, ripple %2A (%3% of the LED current), peak current %4A, rating %5A</translation>
    </message>
    <message>
        <source>警告: %1</source>
        <translation>Warning: %1</translation>
    </message>
    <message>
        <source>调光对比度: %1:1</source>
        <translation>Dimming contrast: %1:1</translation>
    </message>
    <message>
        <source>%1kHz至%2kHz之间没有满足最小导通时间%3us的频率</source>
        <translation>No frequency from %1kHz to %2kHz meets the minimum on-time of %3us</translation>
    </message>
    <message>
        <source>%1kHz时导通时间仅%2us</source>
        <translation>at %1kHz the on-time is only %2us</translation>
    </message>
    <message>
        <source>%1kHz至%2kHz之间没有满足最小关断时间%3us的频率</source>
        <translation>No frequency from %1kHz to %2kHz meets the minimum off-time of %3us</translation>
    </message>
    <message>
        <source>%1kHz时关断时间仅%2us</source>
        <translation>at %1kHz the off-time is only %2us</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>Losses</name>
    <message>
        <source>环境</source>
        <translation>Ambient</translation>
    </message>
    <message>
        <source>开关</source>
        <translation>Switch</translation>
    </message>
    <message>
        <source>MOSFET</source>
        <translation>MOSFET</translation>
    </message>
    <message>
        <source>二极管</source>
        <translation>Diode</translation>
    </message>
    <message>
        <source>电感</source>
        <translation>Inductor</translation>
    </message>
    <message>
        <source>输入电容</source>
        <translation>Input capacitor</translation>
    </message>
    <message>
        <source>IC</source>
        <translation>IC</translation>
    </message>
    <message>
        <source>检流电阻</source>
        <translation>Sense resistor</translation>
    </message>
    <message>
        <source>合计</source>
        <translation>Whole</translation>
    </message>
    <message>
        <source>热失控</source>
        <translation>thermal runaway</translation>
    </message>
    <message>
        <source>欠压</source>
        <translation>dropout</translation>
    </message>
    <message>
        <source>%1热失控：导通损耗随温度上升比散热快，没有稳定的结温（减小导通电阻、其温度系数或热阻）</source>
        <translation>%1 thermal runaway: its conduction loss grows with temperature faster than it is carried away, so it has no steady junction temperature (lower the on-resistance, its temperature coefficient or the thermal resistance)</translation>
    </message>
    <message>
        <source>%1最高%2，超过最高结温%3</source>
        <translation>%1 up to %2, over the maximum junction temperature of %3</translation>
    </message>
    <message>
        <source>检流电阻损耗最高%1：没有额定功率足够的E96电阻</source>
        <translation>Sense resistor loss up to %1: no E96 resistor is rated for it</translation>
    </message>
    <message>
        <source>检流电阻损耗最高%1，超过E96电阻的额定功率%2</source>
        <translation>Sense resistor loss up to %1, over the E96 resistor&apos;s rating of %2</translation>
    </message>
    <message>
        <source>%1不是数字：“%2”（小数点用“.”，不用逗号，数字不分组）</source>
        <translation>%1 is not a number: “%2” (the decimal point is “.”, never a comma, and digits are not grouped)</translation>
    </message>
    <message>
        <source>%1不是数字：“%2”</source>
        <translation>%1 is not a number: “%2”</translation>
    </message>
    <message>
        <source>须大于%1且不大于%2</source>
        <translation>more than %1 and at most %2</translation>
    </message>
    <message>
        <source>须在%1至%2之间</source>
        <translation>from %1 to %2</translation>
    </message>
    <message>
        <source>%1超出范围：“%2”（%3）</source>
        <translation>%1 is out of range: “%2” (%3)</translation>
    </message>
    <message>
        <source>损耗与温度</source>
        <translation>Losses and temperatures</translation>
    </message>
    <message>
        <source>空白的框用灰字所示的默认值：那是占位器件的典型数值，不是你的器件的。请填入所用器件数据手册中的数值。</source>
        <translation>A blank box uses the default shown grey in it: typical figures for placeholder parts, not for yours. Enter the figures from your parts&apos; datasheets.</translation>
    </message>
    <message>
        <source>恢复默认值</source>
        <translation>Restore defaults</translation>
    </message>
    <message>
        <source>损耗与结温表</source>
        <translation>Losses and junction temperatures</translation>
    </message>
    <message>
        <source>部件</source>
        <translation>Part</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>数值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>限值</source>
        <translation>Limit</translation>
    </message>
    <message>
        <source>最高输入电压时各部件损耗柱状图</source>
        <translation>Bar chart of the losses by part at the maximum input voltage</translation>
    </message>
    <message>
        <source>效率随输入电压变化图</source>
        <translation>Plot of the efficiency against the input voltage</translation>
    </message>
    <message>
        <source>结温随输入电压变化图</source>
        <translation>Plot of the junction temperatures against the input voltage</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>复制图片</source>
        <translation>Copy Picture</translation>
    </message>
    <message>
        <source>保存为CSV...</source>
        <translation>Save as CSV...</translation>
    </message>
    <message>
        <source>默认值%1</source>
        <translation>Default %1</translation>
    </message>
    <message>
        <source>%1：该产品没有此参数</source>
        <translation>%1: this product has no such parameter</translation>
    </message>
    <message>
        <source>请先完成一次计算</source>
        <translation>Complete a calculation first</translation>
    </message>
    <message>
        <source>该设计没有可用的电感或检流电阻</source>
        <translation>This design has no inductor or sense resistor to work with</translation>
    </message>
    <message>
        <source>参数有误，见其输入框下的说明：没有结果</source>
        <translation>A parameter is wrong, see the note under its box: no results</translation>
    </message>
    <message>
        <source>最高输入电压%1时效率%2</source>
        <translation>Efficiency at the maximum input voltage %1: %2</translation>
    </message>
    <message>
        <source>输入电压%1至%2（最低输入电压取自工作范围窗口）</source>
        <translation>Input voltage %1 to %2 (the lowest from the operating range window)</translation>
    </message>
    <message>
        <source>输入电压%1至%2（最低输入电压取最高输入电压的90%）</source>
        <translation>Input voltage %1 to %2 (the lowest 90% of the maximum)</translation>
    </message>
    <message>
        <source>，最低效率%1</source>
        <translation>, lowest efficiency %1</translation>
    </message>
    <message>
        <source>各结温都不超过其最高结温，检流电阻损耗不超过其额定功率</source>
        <translation>Every junction stays within its maximum temperature, the sense resistor within its rating</translation>
    </message>
    <message>
        <source>无</source>
        <translation>none</translation>
    </message>
    <message>
        <source>最高%1</source>
        <translation>max %1</translation>
    </message>
    <message>
        <source>，超过最高结温</source>
        <translation>, over maximum</translation>
    </message>
    <message>
        <source>额定%1</source>
        <translation>rated %1</translation>
    </message>
    <message>
        <source>没有足够的E96电阻</source>
        <translation>no E96 resistor large enough</translation>
    </message>
    <message>
        <source>，超过额定功率</source>
        <translation>, over its rating</translation>
    </message>
    <message>
        <source>最高输入电压%1时各部件损耗</source>
        <translation>Losses by part at the maximum input voltage %1</translation>
    </message>
    <message>
        <source>损耗 (W)</source>
        <translation>Loss (W)</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>效率</source>
        <translation>Efficiency</translation>
    </message>
    <message>
        <source>结温（虚线：最高结温）</source>
        <translation>Junction temperatures (dashed: maximum)</translation>
    </message>
    <message>
        <source>输入电压%1至%2：</source>
        <translation>Input voltage %1 to %2: </translation>
    </message>
    <message>
        <source>输入电压 (V)</source>
        <translation>Input voltage (V)</translation>
    </message>
    <message>
        <source>效率 (%)</source>
        <translation>Efficiency (%)</translation>
    </message>
    <message>
        <source>效率%1至%2</source>
        <translation>efficiency %1 to %2</translation>
    </message>
    <message>
        <source>没有效率</source>
        <translation>no efficiency</translation>
    </message>
    <message>
        <source>结温 (°C)</source>
        <translation>Junction (°C)</translation>
    </message>
    <message>
        <source>%1最高%2</source>
        <translation>%1 max %2</translation>
    </message>
    <message>
        <source>至</source>
        <translation> to </translation>
    </message>
    <message>
        <source>（最高%1）</source>
        <translation> (max %1)</translation>
    </message>
    <message>
        <source>警告: %1</source>
        <translation>Warning: %1</translation>
    </message>
    <message>
        <source>保存损耗</source>
        <translation>Save Losses</translation>
    </message>
    <message>
        <source>CSV 文件 (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>无法保存 %1：%2</source>
        <translation>Could not save %1: %2</translation>
    </message>
    <message>
        <source>无限值</source>
        <translation>No limit</translation>
    </message>
    <message>
        <source>产品</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>最低输入电压 (V)</source>
        <translation>Minimum input voltage (V)</translation>
    </message>
</context>
<context>
    <name>OperatingRange</name>
    <message>
        <source>最低输入电压 (V)</source>
        <translation>Minimum input voltage (V)</translation>
    </message>
    <message>
        <source>LED串动态电阻 (ohm)</source>
        <translation>LED string dynamic resistance (ohm)</translation>
    </message>
    <message>
        <source>输出电容ESR (ohm)</source>
        <translation>Output capacitor ESR (ohm)</translation>
    </message>
    <message>
        <source>检流电阻误差 (%)</source>
        <translation>Sense resistor tolerance (%)</translation>
    </message>
    <message>
        <source>检流阈值误差 (%)</source>
        <translation>Sense threshold tolerance (%)</translation>
    </message>
    <message>
        <source>无</source>
        <translation>none</translation>
    </message>
    <message>
        <source>最低输入电压须大于0且不大于最高输入电压</source>
        <translation>The minimum input voltage must be above 0 and at most the maximum input voltage</translation>
    </message>
    <message>
        <source>LED串动态电阻须大于0</source>
        <translation>The LED string dynamic resistance must be above 0</translation>
    </message>
    <message>
        <source>输出电容ESR不得小于0</source>
        <translation>The output capacitor ESR must not be below 0</translation>
    </message>
    <message>
        <source>检流电阻误差须在0%至50%之间</source>
        <translation>The sense resistor tolerance must be from 0% to 50%</translation>
    </message>
    <message>
        <source>检流阈值误差须在0%至50%之间</source>
        <translation>The sense threshold tolerance must be from 0% to 50%</translation>
    </message>
    <message>
        <source>该设计没有可用的电感、检流电阻或输出电容</source>
        <translation>The design has no inductor, sense resistor or output capacitor to work with</translation>
    </message>
    <message>
        <source>最低输入电压时占空比达到%1：输入电压不足以驱动LED串</source>
        <translation>Duty cycle reaches %1 at the minimum input voltage: the input voltage is too low to drive the LED string</translation>
    </message>
    <message>
        <source>工作范围</source>
        <translation>Operating range</translation>
    </message>
    <message>
        <source>工作范围汇总</source>
        <translation>Operating range summary</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>数值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>导通时间和关断时间随输入电压变化图</source>
        <translation>Plot of on-time and off-time against input voltage</translation>
    </message>
    <message>
        <source>电感纹波、峰值电流和输入电容有效值电流随输入电压变化图</source>
        <translation>Plot of inductor ripple, peak current and input capacitor RMS current against input voltage</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>复制图片</source>
        <translation>Copy Picture</translation>
    </message>
    <message>
        <source>保存数据点...</source>
        <translation>Save Points...</translation>
    </message>
    <message>
        <source>请先完成一次计算</source>
        <translation>Complete a calculation first</translation>
    </message>
    <message>
        <source>请输入最低输入电压</source>
        <translation>Enter the minimum input voltage</translation>
    </message>
    <message>
        <source>整个输入电压范围内满足最小导通时间和最小关断时间</source>
        <translation>The minimum on-time and off-time are met over the whole input voltage range</translation>
    </message>
    <message>
        <source>输入电压 (V)</source>
        <translation>Input voltage (V)</translation>
    </message>
    <message>
        <source>导通时间和关断时间</source>
        <translation>On-time and off-time</translation>
    </message>
    <message>
        <source>时间 (us)</source>
        <translation>Time (us)</translation>
    </message>
    <message>
        <source>不满足最小时间</source>
        <translation>Below a minimum time</translation>
    </message>
    <message>
        <source>输入电压%1至%2：导通时间%3至%4，关断时间%5至%6</source>
        <translation>Input voltage %1 to %2: on-time %3 to %4, off-time %5 to %6</translation>
    </message>
    <message>
        <source>电流</source>
        <translation>Currents</translation>
    </message>
    <message>
        <source>电流 (A)</source>
        <translation>Current (A)</translation>
    </message>
    <message>
        <source>输入电压%1至%2：电感纹波%3至%4，最大峰值电流%5，最大输入电容有效值电流%6</source>
        <translation>Input voltage %1 to %2: inductor ripple %3 to %4, largest peak current %5, largest input capacitor RMS current %6</translation>
    </message>
    <message>
        <source>警告: %1</source>
        <translation>Warning: %1</translation>
    </message>
    <message>
        <source>保存数据点</source>
        <translation>Save Points</translation>
    </message>
    <message>
        <source>CSV 文件 (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>无法保存 %1：%2</source>
        <translation>Could not save %1: %2</translation>
    </message>
    <message>
        <source>欠压</source>
        <translation>dropout</translation>
    </message>
    <message>
        <source>%1不是数字：“%2”（小数点用“.”，不用逗号，数字不分组）</source>
        <translation>%1 is not a number: “%2” (the decimal point is “.”, never a comma, and digits are not grouped)</translation>
    </message>
    <message>
        <source>%1不是数字：“%2”</source>
        <translation>%1 is not a number: “%2”</translation>
    </message>
    <message>
        <source>输入电压%1至%2欠压；</source>
        <translation>Dropout at input voltages %1 to %2; </translation>
    </message>
    <message>
        <source>图例</source>
        <translation>Legend</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>未绘图：%1</source>
        <translation>Not plotted: %1</translation>
    </message>
    <message>
        <source>需输入LED动态电阻</source>
        <translation>needs the LED dynamic resistance</translation>
    </message>
    <message>
        <source>需输入检流电阻误差和检流阈值误差</source>
        <translation>needs the sense resistor and threshold tolerances</translation>
    </message>
    <message>
        <source>产品</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>未输入</source>
        <translation>not entered</translation>
    </message>
    <message>
        <source>最低输入电压时关断时间%1，小于最小关断时间%3：输入电压%2以上才能稳流</source>
        <translation>Off-time at the minimum input voltage is %1, below the minimum off-time of %3: the current is regulated only from %2 up</translation>
    </message>
    <message>
        <source>最高输入电压时导通时间%1，小于最小导通时间%2</source>
        <translation>On-time at the maximum input voltage is %1, below the minimum on-time of %2</translation>
    </message>
    <message>
        <source>%1至%2之间没有在整个输入电压范围内满足最小导通和关断时间的频率</source>
        <translation>No frequency from %1 to %2 meets the minimum on-time and off-time over the whole input voltage range</translation>
    </message>
    <message>
        <source>最小导通时间 %1</source>
        <translation>Minimum on-time %1</translation>
    </message>
    <message>
        <source>最小关断时间 %1</source>
        <translation>Minimum off-time %1</translation>
    </message>
</context>
<context>
    <name>RecordFile</name>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>这是一个文件夹</source>
        <translation>This is a folder</translation>
    </message>
    <message>
        <source>这不是普通文件</source>
        <translation>This is not a regular file</translation>
    </message>
    <message>
        <source>文本文件 (*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <source>CSV 文件 (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>保存记录</source>
        <translation>Save History</translation>
    </message>
    <message>
        <source>试算记录</source>
        <translation>History</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>只读文件系统</source>
        <translation>Read-only file system</translation>
    </message>
    <message>
        <source>没有权限</source>
        <translation>No permission</translation>
    </message>
    <message>
        <source>磁盘空间不足</source>
        <translation>Not enough space on the disk</translation>
    </message>
    <message>
        <source>文件夹不存在</source>
        <translation>The folder does not exist</translation>
    </message>
    <message>
        <source>临时文件“%1”无法删除（%2），其中有这些记录。</source>
        <translation>The temporary file “%1” could not be removed (%2); it holds these records.</translation>
    </message>
    <message>
        <source>“%1”已存在。
要替换它吗？</source>
        <translation>“%1” already exists.
Do you want to replace it?</translation>
    </message>
    <message>
        <source>产品</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>设计建议</source>
        <translation type="vanished">Design aids</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warnings</translation>
    </message>
    <message>
        <source>设置文件“%1”不是普通文件，没有读取：对话框使用默认的文件夹和类型，也不记住这次的选择。</source>
        <translation>The settings file “%1” is not a regular file and was not read: the dialog uses the default folder and type, and does not remember this choice.</translation>
    </message>
    <message>
        <source>已取消</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>正在保存记录…</source>
        <translation>Saving the records…</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>RecordJournal</name>
    <message>
        <source>这不是普通文件</source>
        <translation>This is not a regular file</translation>
    </message>
    <message>
        <source>无法建立文件夹“%1”</source>
        <translation>Cannot create the folder “%1”</translation>
    </message>
</context>
<context>
    <name>ReportTexts</name>
    <message>
        <source>电路图</source>
        <translation>Schematic</translation>
    </message>
    <message>
        <source>未知的产品“%1”</source>
        <translation>Unknown product “%1”</translation>
    </message>
    <message>
        <source>设计的试算没有完成：%1</source>
        <translation>The design’s calculation did not complete: %1</translation>
    </message>
    <message>
        <source>设计报告 %1</source>
        <translation>Design report %1</translation>
    </message>
    <message>
        <source>产品</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>程序版本</source>
        <translation>Program version</translation>
    </message>
    <message>
        <source>设计文件</source>
        <translation>Design file</translation>
    </message>
    <message>
        <source>未保存</source>
        <translation>not saved</translation>
    </message>
    <message>
        <source>指纹 (SHA-256)</source>
        <translation>Fingerprint (SHA-256)</translation>
    </message>
    <message>
        <source>输入</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>电路图 %1</source>
        <translation>Schematic %1</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>设计辅助（标准件）</source>
        <translation>Design aids (standard parts)</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warnings</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>无法生成报告：%1</source>
        <translation>Cannot make the report: %1</translation>
    </message>
    <message>
        <source>PDF 文件 (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>HTML 文件 (*.html)</source>
        <translation>HTML files (*.html)</translation>
    </message>
    <message>
        <source>导出报告</source>
        <translation>Export Report</translation>
    </message>
    <message>
        <source>%1 报告</source>
        <translation>%1 report</translation>
    </message>
    <message>
        <source>无法导出报告到 %1：文件名须以 .pdf 或 .html 结尾</source>
        <translation>Cannot export the report to %1: the name must end in .pdf or .html</translation>
    </message>
    <message>
        <source>无法导出报告到 %1：%2</source>
        <translation>Cannot export the report to %1: %2</translation>
    </message>
    <message>
        <source>打印报告</source>
        <translation>Print Report</translation>
    </message>
    <message>
        <source>无法打印报告到 %1</source>
        <translation>Cannot print the report on %1</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>设计辅助</source>
        <translation>Design aids</translation>
    </message>
    <message>
        <source>没有警告</source>
        <translation>No warnings</translation>
    </message>
</context>
<context>
    <name>ledbuck::DesignField</name>
    <message>
        <source>FIELD_NAMES_ZH</source>
        <translation>FIELD_NAMES_EN</translation>
    </message>
</context>
<context>
    <name>ledbuck::RunCalculation</name>
    <message>
        <source>工作频率: </source>
        <translation>Switch freq: </translation>
    </message>
    <message>
        <source>电阻值: </source>
        <translation>Rs: </translation>
    </message>
    <message>
        <source>电感值: </source>
        <translation>Inductor: </translation>
    </message>
    <message>
        <source>调光频率: </source>
        <translation>Dim freq: </translation>
    </message>
    <message>
        <source>最小占空比: </source>
        <translation>Min duty: </translation>
    </message>
    <message>
        <source>峰值电流: </source>
        <translation>Ipeak: </translation>
    </message>
    <message>
        <source>电阻功率: </source>
        <translation>Rs power: </translation>
    </message>
    <message>
        <source>输出电容: </source>
        <translation>Cout: </translation>
    </message>
    <message>
        <source>建议电感值: </source>
        <translation>Suggested L: </translation>
    </message>
    <message>
        <source>Vin: </source>
        <translation>Vin: </translation>
    </message>
    <message>
        <source>VLED: </source>
        <translation>VLED: </translation>
    </message>
    <message>
        <source>ILED: </source>
        <translation>ILED: </translation>
    </message>
    <message>
        <source>输入电压不得大于100V</source>
        <translation>The input voltage must not exceed 100V</translation>
    </message>
    <message>
        <source>RQ4860是降压型IC，输入电压必须大于LED电压</source>
        <translation>The RQ4860 is a step-down IC: the input voltage must be higher than the LED voltage</translation>
    </message>
    <message>
        <source>调光频率不得大于20kHz</source>
        <translation>The dimming frequency must not exceed 20kHz</translation>
    </message>
    <message>
        <source>Toff_max Limit!</source>
        <translation>Toff_max Limit!</translation>
    </message>
    <message>
        <source>输入电压不得大于100V</source>
        <translation>The input voltage must not exceed 100V</translation>
    </message>
    <message>
        <source>RQ4870/RQ4871是降压型IC，输入电压必须大于LED电压</source>
        <translation>The RQ4870/RQ4871 is a step-down IC: the input voltage must be higher than the LED voltage</translation>
    </message>
    <message>
        <source>耐压: </source>
        <comment>diodeVoltageRating</comment>
        <translation>VR: </translation>
    </message>
    <message>
        <source>耐流: </source>
        <comment>diodeCurrentRating</comment>
        <translation>IF: </translation>
    </message>
    <message>
        <source>耐压: </source>
        <comment>mosfetVoltageRating</comment>
        <translation>VDS: </translation>
    </message>
    <message>
        <source>耐流: </source>
        <comment>inductorCurrentRating</comment>
        <translation>Irated: </translation>
    </message>
</context>
<context>
    <name>ledbuck::ui::CalculatorWindow</name>
    <message>
        <source>电路图</source>
        <translation>Schematic</translation>
    </message>
    <message>
        <source>上一次试算的结果，不是当前的（%1）</source>
        <translation>From the previous calculation, not current (%1)</translation>
    </message>
    <message>
        <source>%1：“%2”不是数字</source>
        <translation>%1: “%2” is not a number</translation>
    </message>
    <message>
        <source>试算完成后才有结果可复制</source>
        <translation>There are results to copy once a calculation has completed</translation>
    </message>
    <message>
        <source>试算完成后才能查看工作范围</source>
        <translation>The operating range can be seen once a calculation has completed</translation>
    </message>
    <message>
        <source>没有试算记录可保存</source>
        <translation>There are no records to save</translation>
    </message>
    <message>
        <source>试算完成后才能查看损耗与温度</source>
        <translation>The losses and temperatures are there once a calculation has completed</translation>
    </message>
    <message>
        <source>试算完成后才能生成报告</source>
        <translation>A report can be made once a calculation has completed</translation>
    </message>
    <message>
        <source>电路图中的元件值</source>
        <translation>Part value in the schematic</translation>
    </message>
</context>
<context>
    <name>ledbuck::ui::DesignFiles</name>
    <message>
        <source>ledbuck 设计 (*.ledbuck)</source>
        <translation>ledbuck designs (*.ledbuck)</translation>
    </message>
    <message>
        <source>打开设计</source>
        <translation>Open Design</translation>
    </message>
    <message>
        <source>保存设计</source>
        <translation>Save Design</translation>
    </message>
    <message>
        <source>设计“%1”已修改。
要保存修改吗？</source>
        <translation>The design “%1” has changed.
Save the changes?</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>不保存</source>
        <translation>Don’t Save</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>（没有）</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>无法打开设计“%1”：
%2</source>
        <translation>Cannot open the design “%1”:
%2</translation>
    </message>
    <message>
        <source>无法保存设计到“%1”：
%2</source>
        <translation>Cannot save the design to “%1”:
%2</translation>
    </message>
    <message>
        <source>“%1”中的“%2”为 %3，不是数字</source>
        <translation>“%2” in “%1” is %3, not a number</translation>
    </message>
    <message>
        <source>“%1”中的“%2”为 %3：没有这个参数</source>
        <translation>“%2” in “%1” is %3: there is no such parameter</translation>
    </message>
    <message>
        <source>“%1”中的“%2”为 %3：该产品没有此参数</source>
        <translation>“%2” in “%1” is %3: the product has no such parameter</translation>
    </message>
    <message>
        <source>%1的“%2”：“%3”</source>
        <translation>“%2” in %1: “%3”</translation>
    </message>
    <message>
        <source>设计“%1”已打开，但以下参数无法填入，已略过：
%2</source>
        <translation>The design “%1” is open, but these parameters could not be filled in and were left out:
%2</translation>
    </message>
    <message>
        <source>无法保存设计：以下参数不是数字：
%1</source>
        <translation>Cannot save the design: these parameters are not numbers:
%1</translation>
    </message>
</context>
<context>
    <name>ledbuck::ui::HelpDialog</name>
    <message>
        <source>帮助与关于</source>
        <translation>Help and about</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>%1：LED恒流降压电路设计计算器</source>
        <translation>%1: design calculator for constant-current LED buck converters</translation>
    </message>
    <message>
        <source>版本</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>许可证</source>
        <translation>Licence</translation>
    </message>
    <message>
        <source>用法</source>
        <translation>How to use</translation>
    </message>
    <message>
        <source>键盘</source>
        <translation>Keyboard</translation>
    </message>
    <message>
        <source>手册页</source>
        <translation>Manual page</translation>
    </message>
    <message>
        <source>说明文件</source>
        <translation>README</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>%1：</source>
        <translation>%1:</translation>
    </message>
    <message>
        <source>源代码使用 MIT 许可证；本程序链接 Qt Charts（GPL-3），作为整体按 GPL-3 发布。许可证全文在 %1 中。</source>
        <translation>The sources are under the MIT licence; this program links Qt Charts (GPL-3) and as a whole is distributed under the GPL-3. The licence texts are in %1.</translation>
    </message>
    <message>
        <source>在终端中输入 man ledbuck（手册页在 %1 中）</source>
        <translation>type man ledbuck in a terminal (the page is in %1)</translation>
    </message>
    <message>
        <source>手册在 %1 中</source>
        <translation>the manual is in %1</translation>
    </message>
    <message>
        <source> 或 </source>
        <translation> or </translation>
    </message>
    <message>
        <source>选择产品（%1）并按“继续”；输入最高输入电压、最高LED电压和LED电流，调光频率可不填；按“试算”。结果显示在电路图上，每次试算在试算记录中添加一条记录。</source>
        <translation>Choose the product (%1) and press Continue; type Vin max, VLED max and ILED, and the dimming frequency if you dim; press Calculate. The results appear on the schematic, and each calculation adds a record to the History.</translation>
    </message>
    <message>
        <source>Tab 切换控件，Enter 按下按钮，Shift+F10 或菜单键打开右键菜单，%1 打开设计，%2 保存设计（%3 另存为），%4 保存记录，%5 打开工作范围，%6 打开损耗与温度，%7 打印报告，F1 打开本窗口。</source>
        <translation>Tab moves between controls, Enter presses a button, Shift+F10 or the Menu key opens the context menu, %1 opens a design, %2 saves it (%3 under another name), %4 saves the History, %5 opens the operating range, %6 the losses and temperatures, %7 prints the report, F1 opens this window.</translation>
    </message>
</context>
<context>
    <name>ledbuck::ui::HistoryWindow</name>
    <message>
        <source>历史记录</source>
        <translation>History</translation>
    </message>
    <message>
        <source>较早会话的试算记录</source>
        <translation>Records of earlier sessions</translation>
    </message>
    <message>
        <source>复制全部</source>
        <translation>Copy all</translation>
    </message>
    <message>
        <source>保存…</source>
        <translation>Save…</translation>
    </message>
    <message>
        <source>清除历史记录…</source>
        <translation>Clear history…</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message numerus="yes">
        <source>会话 %1（%2），%n 条记录</source>
        <translation>
            <numerusform>Session of %1 (%2), %n record</numerusform>
            <numerusform>Session of %1 (%2), %n records</numerusform>
        </translation>
    </message>
    <message>
        <source>无法读取历史记录文件“%1”：%2</source>
        <translation>Cannot read the history file “%1”: %2</translation>
    </message>
    <message>
        <source>没有较早会话的试算记录。</source>
        <translation>No records from earlier sessions.</translation>
    </message>
    <message numerus="yes">
        <source>较早会话的 %n 条试算记录，最新的在前。</source>
        <translation>
            <numerusform>%n record of earlier sessions, newest first.</numerusform>
            <numerusform>%n records of earlier sessions, newest first.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 条记录的产品或输入已无法试算，未列出。</source>
        <translation>
            <numerusform>%n record whose product or inputs no longer calculate is not listed.</numerusform>
            <numerusform>%n records whose product or inputs no longer calculate are not listed.</numerusform>
        </translation>
    </message>
    <message>
        <source>本次会话的记录在试算记录列表中。历史记录最多保留 %1 MiB，超出时删除最早的会话。</source>
        <translation>This session&apos;s records are in the record list. The history keeps at most %1 MiB; past that the oldest sessions are removed.</translation>
    </message>
    <message>
        <source>要删除较早会话的全部试算记录吗？此操作无法撤销。本次会话的记录不受影响。</source>
        <translation>Delete all records of earlier sessions? This cannot be undone. This session&apos;s records are kept.</translation>
    </message>
    <message>
        <source>无法清除历史记录文件“%1”：
%2</source>
        <translation>Cannot clear the history file “%1”:
%2</translation>
    </message>
    <message>
        <source>历史记录…</source>
        <translation>History…</translation>
    </message>
    <message>
        <source>无法把记录写入历史记录文件“%1”：
%2
本次会话的记录仍在试算记录列表中，但下次启动时不会出现在历史记录中。</source>
        <translation>Cannot write the record to the history file “%1”:
%2
This session&apos;s records are still in the record list, but will not be in History at the next start.</translation>
    </message>
</context>
<context>
    <name>ledbuck::ui::ProductSelectWindow</name>
    <message>
        <source>Porduct Select V01</source>
        <translation>Product Select V01</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>产品</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>请先选择产品</source>
        <translation>Choose a product first</translation>
    </message>
    <message>
        <source>没有名为“%1”的产品</source>
        <translation>There is no product named “%1”</translation>
    </message>
</context>
<context>
    <name>ledbuck::ui::RecordList</name>
    <message>
        <source>保存记录</source>
        <translation>Save History</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>复制整条记录</source>
        <translation>Copy Whole Record</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>保存记录…</source>
        <translation>Save History…</translation>
    </message>
    <message>
        <source>无法保存记录到“%1”：
%2</source>
        <translation>Cannot save the history to “%1”:
%2</translation>
    </message>
    <message>
        <source>恢复清除的记录</source>
        <translation>Restore cleared history</translation>
    </message>
    <message>
        <source>记录已清除。按 %1 恢复。</source>
        <translation>History cleared. Press %1 to restore it.</translation>
    </message>
</context>
<context>
    <name>ledbuck::ui::SchematicPicture</name>
    <message>
        <source>复制结果</source>
        <translation>Copy Results</translation>
    </message>
    <message>
        <source>复制图片</source>
        <translation>Copy Picture</translation>
    </message>
    <message>
        <source>工作范围…</source>
        <translation>Operating range…</translation>
    </message>
    <message>
        <source>损耗与温度…</source>
        <translation>Losses and temperatures…</translation>
    </message>
    <message>
        <source>打开设计…</source>
        <translation>Open Design…</translation>
    </message>
    <message>
        <source>保存设计</source>
        <translation>Save Design</translation>
    </message>
    <message>
        <source>设计另存为…</source>
        <translation>Save Design As…</translation>
    </message>
    <message>
        <source>最近的设计</source>
        <translation>Recent Designs</translation>
    </message>
    <message>
        <source>导出报告…</source>
        <translation>Export Report…</translation>
    </message>
    <message>
        <source>打印…</source>
        <translation>Print…</translation>
    </message>
</context>
</TS>
